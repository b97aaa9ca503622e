/*
 * Keeps one help window per help instance: made on the first request, reused by later ones, freed
 * when the instance is destroyed. The driver flushes its mirror, turns the requester into its
 * top-level widget and hands both on; the viewer then takes the request, is tied to the current
 * modal window and comes to the front. That modal window is shared state: changing it ties the
 * existing viewers anew, and a viewer made later picks it up when shown.
 */
#include "platform/qt/help_viewers.h"

#include "platform/pm/pmwin.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/qt_driver_class.h"
#include "platform/qt/window_text.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace {

// Beside the window help was asked for, as far as the screen allows.
void placeNear(QWidget& viewer, QWidget* near) {
    QScreen* screen = near ? near->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    QPoint at = near ? near->frameGeometry().topRight() + QPoint(16, 0) : room.topLeft();
    // With a room from 0 to 1919 and a viewer 600 wide, x = 1500 would end at 2100 and becomes
    // 1319. The max keeps the left edge visible when the viewer is wider than the room.
    if (at.x() + viewer.width() > room.right())
        at.setX(std::max(room.left(), room.right() - viewer.width()));
    if (at.y() + viewer.height() > room.bottom())
        at.setY(std::max(room.top(), room.bottom() - viewer.height()));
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
