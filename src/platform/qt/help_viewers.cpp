#include "platform/qt/help_viewers.h"

#include "platform/pm/pmwin.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/qt_driver_class.h"
#include "platform/qt/window_text.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace {

// What the window manager's frame adds around the viewer: measured once it has one, else
// a title bar of the style's height and thin borders, a little more than most frames take.
QMargins frameOf(const QWidget& viewer) {
    if (viewer.isVisible()) {
        const QRect inner = viewer.geometry(), outer = viewer.frameGeometry();
        return {inner.left() - outer.left(), inner.top() - outer.top(),
                outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    }
    const int title = viewer.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {4, title + 4, 4, 4};
}

// Beside the window help was asked for, as far as the screen allows, and never larger than the
// screen's room for windows (its panels left free): the whole viewer, frame included, is on it.
void placeNear(QWidget& viewer, QWidget* near) {
    QScreen* screen = near ? near->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    const QMargins frame = frameOf(viewer);
    const QSize edges(frame.left() + frame.right(), frame.top() + frame.bottom());
    viewer.resize(viewer.size().boundedTo(room.size() - edges));
    const QSize outer = viewer.size() + edges;
    // The frame's top left (move places a window with its frame).
    QPoint at = near ? near->frameGeometry().topRight() + QPoint(16, 0) : room.topLeft();
    at.setX(std::max(room.left(), std::min(at.x(), room.left() + room.width() - outer.width())));
    at.setY(std::max(room.top(), std::min(at.y(), room.top() + room.height() - outer.height())));
    viewer.move(at);
}

} // namespace

HelpViewers::HelpViewers() = default;
HelpViewers::~HelpViewers() = default;

void HelpViewers::show(const HelpRequest& request, QWidget* near) {
    auto found = viewers.find(request.instance);
    if (found == viewers.end()) {
        auto viewer = std::make_unique<HelpViewer>(request.library);
        placeNear(*viewer, near);
        found = viewers.emplace(request.instance, std::move(viewer)).first;
    }
    HelpViewer& viewer = *found->second;
    viewer.apply(request);
    attach(viewer);
    viewer.show();
    viewer.raise();
    viewer.activateWindow();
}

void HelpViewers::close(HWND instance) {
    viewers.erase(instance);
}

void HelpViewers::followModal(QWidget* window) {
    modal = window;
    for (auto& [instance, viewer] : viewers)
        attach(*viewer);
}

void HelpViewers::attach(HelpViewer& viewer) {
    viewer.winId(); // the viewer's window must exist to take a transient parent
    QWindow* own = viewer.windowHandle();
    // With no modal window, or one already gone, the parent is null, which unties the viewer.
    QWindow* parent = modal ? modal->windowHandle() : nullptr;
    if (own && own->transientParent() != parent)
        own->setTransientParent(parent);
}

HelpViewer* HelpViewers::viewerOf(HWND instance) const {
    auto found = viewers.find(instance);
    return found == viewers.end() ? nullptr : found->second.get();
}

void QtDriver::showHelp(const HelpRequest& request) {
    mirror.flush();
    helpViewers->show(request, widgetOf(topLevelOf(request.requester)));
}

void QtDriver::helpInstanceDestroyed(HWND instance) {
    helpViewers->close(instance);
}

HelpViewer* QtDriver::helpViewerOf(HWND instance) const {
    return helpViewers->viewerOf(instance);
}
