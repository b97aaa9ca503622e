// The help viewers of the screen driver, one per help instance (internal to the driver).
#pragma once

#include "platform/pm/help/help_request.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

class HelpViewer;

class HelpViewers {
public:
    HelpViewers();
    ~HelpViewers();

    // Shows the viewer of the request's instance as it asks (creating it the first time, next
    // to `near` when given) and raises it.
    void show(const HelpRequest& request, QWidget* near);
    // Closes and frees the viewer of the instance, if it has one.
    void close(HWND instance);
    // Keeps every viewer usable while a modal dialog runs: Qt lets the person reach the
    // windows that belong to the innermost modal window, so each viewer is made its own.
    void followModal(QWidget* modal);
    // The viewer of the instance, or nullptr.
    HelpViewer* viewerOf(HWND instance) const;

private:
    std::map<HWND, std::unique_ptr<HelpViewer>> viewers;
    QPointer<QWidget> modal; // null again once the modal window is gone
    void attach(HelpViewer& viewer);
};
