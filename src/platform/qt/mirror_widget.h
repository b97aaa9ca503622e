// The part that every widget mirroring a window shares: the window it shows, how it shows
// the window's text and class state, and what the screen driver needs to know of it.
#pragma once

#include "platform/os2types.h"
#include "platform/pm/window_class.h"
#include "platform/qt/geometry.h"
#include "platform/qt/key_map.h"

#include <string>

class QObject;
class QWidget;

class MirrorWidget {
public:
    explicit MirrorWidget(HWND window) : handle(window) {}
    virtual ~MirrorWidget() = default;

    // The window text changed (a title, a label, a field's text).
    virtual void showText(const std::string& /*text*/) {}
    // The class state changed (check state, items, selection, value, style bits).
    virtual void showState(const ControlView& /*view*/) {}
    // Which keys the widget keeps when it has the focus.
    virtual KeyOwner keyOwner() const { return KeyOwner::other; }
    // True for windows without input of their own (texts, frames, the dialog's background):
    // mouse buttons on them reach the model as WM_BUTTON* messages, and the right button
    // opens the colour and font menu.
    virtual bool isBackground() const { return false; }
    // The rectangle the widget takes of the window's rectangle (a combo box shows only its
    // field where the model's rectangle also holds the open list).
    virtual QtRect placement(const QtRect& rect) const { return rect; }
    // Where a child window's widget goes inside container(), given its place from the model's
    // rectangle (a container puts its editor over the edited cell as the screen draws it).
    virtual QtRect placeChild(HWND /*child*/, const QtRect& rect) const { return rect; }
    // Where children are placed.
    virtual QWidget* container() = 0;

    const HWND handle; // the window shown
};

// Marks a widget (and so the widgets inside it) as showing window.
void tagWidget(QWidget* widget, MirrorWidget* mirror);
// The mirror of the nearest tagged widget at or above object, or nullptr.
MirrorWidget* mirrorOf(const QObject* object);
