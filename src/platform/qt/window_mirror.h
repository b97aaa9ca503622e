// The widgets that show the windows of the model, kept up to date from its notices.
//
// Notices are collected and applied together (flush), in tree order, once the model is
// consistent again: a window's class state does not exist yet when its `created` notice
// comes. Widgets are updated with their signals blocked, so an update never comes back as
// the person's input. A destroyed window's widget goes at once, a control's with its
// window's when both go.
#pragma once

#include "platform/pm/driver.h"
#include "platform/qt/widgets.h"

#include <QPointer>
#include <map>
#include <vector>

class WindowMirror {
public:
    WindowMirror() = default;
    WindowMirror(const WindowMirror&) = delete;
    WindowMirror& operator=(const WindowMirror&) = delete;
    ~WindowMirror();

    void noticed(HWND window, WindowChange change);
    // Shows the window's whole state again at the next flush (after the person acted on it).
    void refresh(HWND window);
    // Applies every notice since the last flush.
    void flush();

    // The widget of a window, or nullptr. For a top-level window: its FrameWidget.
    QWidget* widgetOf(HWND window) const;
    // The frames that flushes have shown since the last call; the screen may not show them yet.
    std::vector<QPointer<QWidget>> takeShownFrames();

private:
    struct Entry {
        QPointer<QWidget> widget;
        MirrorWidget* mirror = nullptr;
    };
    void visit(HWND window, QWidget* container, unsigned inherited);
    void apply(HWND window, const Entry& entry, unsigned changes);
    void place(HWND window, const Entry& entry);
    void showPresParams(HWND window, QWidget* widget);
    void showTooltip(HWND window, QWidget* widget);
    void showFocus();
    void keepAboveOwner(HWND window, QWidget* frame);
    HWND transientOwnerOf(HWND window) const;
    void remove(HWND window);
    void removeStale();

    std::map<HWND, Entry> entries;
    std::map<HWND, unsigned> pending; // WindowChange bits per window
    std::vector<QPointer<QWidget>> shownFrames;
    bool focusPending = false;
    bool activePending = false;
    HWND shownFocus = 0;
};
