#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/widgets.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace {
// Whether the window system tells a window where it is on the screen: a Wayland compositor
// keeps that to itself (every window is at 0, 0 for the program), so places are its own.
bool screenTellsPlaces() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// A program's main window (in the task list) can be minimised, and maximised only when its
// template gives it a sizing border (a fixed size has nothing to maximise to). Every other
// frame is a dialog: the window system keeps it with its owner and offers neither, so that
// minimising a dialog cannot hide the program behind it. The kind is fixed here, before the
// window is placed: changing it later makes Qt place the window again, frame included.
Qt::WindowFlags frameFlags(HWND window) {
    const ULONG style = windowStyle(window);
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (!(style & FS_TASKLIST))
        return flags | Qt::Dialog;
    flags |= Qt::Window | Qt::WindowMinimizeButtonHint;
    if (style & FS_SIZEBORDER)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}
} // namespace

FrameWidget::FrameWidget(HWND window)
    : QWidget(nullptr, frameFlags(window)), MirrorWidget(window), clientArea(new QWidget(this)) {
    tagWidget(this, this);
    clientArea->setAutoFillBackground(true);
    setAcceptDrops(true);
}

void FrameWidget::showText(const std::string& text) {
    setWindowTitle(displayText(text));
}

int FrameWidget::menuHeight() const {
    return menu ? menu->sizeHint().height() : 0;
}

void FrameWidget::layoutParts() {
    const int top = menuHeight();
    if (menu)
        menu->setGeometry(0, 0, width(), top);
    clientArea->setGeometry(0, top, width(), height() - top);
}

void FrameWidget::placeClient(const QtRect& rect, bool sizeable) {
    placing = true;
    const int top = menuHeight();
    if (sizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(rect.width, rect.height + top);
    }
    setGeometry(rect.x, rect.y - top, rect.width, rect.height + top);
    layoutParts();
    placing = false;
}

void FrameWidget::setMenu(const std::vector<MenuItem>* items) {
    // The old bar leaves the screen now; Qt deletes it once it is back in its loop.
    if (menu) {
        menu->hide();
        menu->deleteLater();
        menu = nullptr;
    }
    if (items != nullptr) {
        menu = new QMenuBar(this);
        const HWND frame = handle;
        addMenuItems(menu, *items, [frame](USHORT id) {
            postInput(frame, [frame, id] { inputMenu(frame, id); });
        });
        menu->show();
    }
    layoutParts();
}

void FrameWidget::setModal(bool modal) {
    const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() == wanted)
        return;
    // Qt takes a new modality only while the window is hidden.
    const bool shown = isVisible();
    if (shown)
        hide();
    setWindowModality(wanted);
    if (shown)
        show();
}

#ifdef TARVO_TEST_HOOKS
// Builds with tests only: with TARVO_TEST_REPORT_WINDOWS set, a frame names itself on standard
// error the first time it paints, that is once the window system shows it, so that a test can
// see the program's windows on a screen it cannot look at (a Wayland compositor's).
void FrameWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!reportedShown && std::getenv("TARVO_TEST_REPORT_WINDOWS") != nullptr) {
        reportedShown = true;
        std::fprintf(stderr, "window shown [%s] %dx%d\n", windowTitle().toUtf8().constData(),
                     width(), height());
    }
}
#else
void FrameWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
}
#endif

void FrameWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Some window managers minimise a dialog (and the window it belongs to with it) whatever
    // it offers: it comes back at once, so that the program cannot vanish while it waits.
    if (event->type() == QEvent::WindowStateChange && windowType() == Qt::Dialog && isMinimized())
        QMetaObject::invokeMethod(this, &QWidget::showNormal, Qt::QueuedConnection);
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The model decides: WM_CLOSE goes to the window, which hides or destroys it.
    event->ignore();
    const HWND frame = handle;
    postInput(frame, [frame] { inputClose(frame); });
}

void FrameWidget::reportPlacement() {
    if (placing || !isVisible())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    const QPoint origin = clientArea->mapToGlobal(QPoint(0, 0));
    ModelRect now = toModelRect({origin.x(), origin.y(), clientArea->width(), clientArea->height()},
                                screenHeight);
    SWP pos{};
    WinQueryWindowPos(handle, &pos);
    // Where the compositor does not tell windows their place (Wayland), the model keeps its
    // own; only a new size is the person's.
    if (!screenTellsPlaces())
        now.x = pos.x, now.y = pos.y;
    if (now == ModelRect{pos.x, pos.y, pos.cx, pos.cy})
        return;
    const HWND frame = handle;
    postInput(frame, [frame, now] { inputMoveWindow(frame, now.x, now.y, now.cx, now.cy); });
}

// Qt does not tell the window system's moves from its own, so any place that differs from
// the model's (while the model is not placing the window itself) is the person's.
void FrameWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    reportPlacement();
}

void FrameWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
    reportPlacement();
}
