#include "platform/qt/frame_margins.h"

#include "platform/pm/pmwin.h"
#include "platform/qt/widgets.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyle>

namespace {

// A menu bar's height in the application's font and style, measured once.
int typicalMenuBarHeight() {
    static const int height = [] {
        QMenuBar bar;
        bar.addAction(QStringLiteral("File"));
        return bar.sizeHint().height();
    }();
    return height;
}

// What the window system adds; a window not yet shown is given a title bar of the style's
// height (the decorations are known only once the window system has framed it).
FrameMargins windowSystemMargins(const QWidget* widget) {
    if (widget != nullptr && widget->isVisible()) {
        const QRect inner = widget->geometry(), outer = widget->frameGeometry();
        return {inner.left() - outer.left(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom(), inner.top() - outer.top()};
    }
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {1, 1, 1, title + 1};
}

} // namespace

FrameMargins screenFrameMargins(HWND frame, const FrameWidget* widget) {
    FrameMargins margins = windowSystemMargins(widget);
    if (WinWindowFromID(frame, FID_MENU) != 0)
        margins.top += widget && widget->menuBar() ? widget->menuBar()->sizeHint().height()
                                                   : typicalMenuBarHeight();
    return margins;
}
