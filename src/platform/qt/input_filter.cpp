#include "platform/qt/input_filter.h"

#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/mirror_widget.h"
#include "platform/qt/presparam_menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <map>
#include <optional>

namespace {
bool isEditing(KeyOwner owner) {
    return owner == KeyOwner::lineEdit || owner == KeyOwner::comboBox || owner == KeyOwner::spinBox;
}

// Copy, paste and their kind stay with fields even though they use Ctrl.
bool isClipboardKey(const QKeyEvent* event) {
    for (QKeySequence::StandardKey key :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::SelectAll,
          QKeySequence::Undo, QKeySequence::Redo}) {
        if (event->matches(key))
            return true;
    }
    return false;
}

// The menu bar walks its menus itself: an open menu hands Left and Right to the bar, which
// opens the menu beside it.
bool isMenuKey(const QObject* target) {
    return qobject_cast<const QMenuBar*>(target) != nullptr ||
           qobject_cast<const QMenu*>(target) != nullptr;
}

bool keyPress(QObject* target, QKeyEvent* event) {
    if (isMenuKey(target))
        return false;
    MirrorWidget* mirror = mirrorOf(target);
    if (mirror == nullptr)
        return false;
    const KeyOwner owner = mirror->keyOwner();
    const int key = event->key();
    if (widgetKeepsKey(owner, key, event->modifiers()) ||
        (isEditing(owner) && isClipboardKey(event)))
        return false;
    ModelKey mapped;
    if (!modelKey(key, event->modifiers(), event->text(), mapped))
        return false;
    postInput(mirror->handle,
              [mapped] { inputKey(mapped.flags, mapped.character, mapped.virtualKey); });
    return true;
}

void focusIn(QObject* target, const QFocusEvent* event) {
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::ShortcutFocusReason)
        return;
    MirrorWidget* mirror = mirrorOf(target);
    if (mirror == nullptr || mirror->isBackground() ||
        WinQueryFocus(HWND_DESKTOP) == mirror->handle)
        return;
    const HWND control = mirror->handle;
    postInput(control, [control] { inputFocus(control); });
}

ULONG mouseMessage(QEvent::Type type, Qt::MouseButton button) {
    const bool first = button == Qt::LeftButton;
    if (!first && button != Qt::RightButton)
        return 0;
    switch (type) {
    case QEvent::MouseButtonPress:
        return first ? WM_BUTTON1DOWN : WM_BUTTON2DOWN;
    case QEvent::MouseButtonRelease:
        return first ? WM_BUTTON1UP : WM_BUTTON2UP;
    case QEvent::MouseButtonDblClick:
        return first ? WM_BUTTON1DBLCLK : 0;
    default:
        return 0;
    }
}

// Mouse buttons on windows without input of their own, in the window's coordinates.
void mouseButton(QObject* target, const QMouseEvent* event) {
    // An event that no widget takes is offered to the parents too: only the widget right
    // under the pointer counts.
    if (!target->isWidgetType() ||
        static_cast<QWidget*>(target)->childAt(event->position().toPoint()) != nullptr)
        return;
    MirrorWidget* mirror = mirrorOf(target);
    const ULONG msg = mouseMessage(event->type(), event->button());
    // Only the window's own area counts (a frame's menu bar is not part of the dialog).
    if (mirror == nullptr || !mirror->isBackground() || msg == 0 || target != mirror->container())
        return;
    const QWidget* area = mirror->container();
    const QPoint at = area->mapFromGlobal(event->globalPosition().toPoint());
    const HWND window = mirror->handle;
    const LONG x = at.x(), y = area->height() - 1 - at.y();
    postInput(window, [window, msg, x, y] { inputMouse(window, msg, x, y); });
}

bool contextMenu(QObject* target, const QContextMenuEvent* event) {
    MirrorWidget* mirror = mirrorOf(target);
    if (mirror == nullptr || !mirror->isBackground() || target != mirror->container())
        return false;
    showPresParamMenu(mirror->handle, event->globalPos());
    return true;
}

// Controls take no drops of their own (a field would paste a dropped file's URL): a drag
// entering one is passed on, and Qt offers it to the parents up to the frame (the one mirrored
// widget that is a window of its own), whose window takes drops anywhere on it.
bool dragOnControl(QObject* target, QEvent* event) {
    if (!target->isWidgetType() || static_cast<QWidget*>(target)->isWindow() ||
        mirrorOf(target) == nullptr)
        return false;
    event->ignore();
    return true;
}

// The window that took the first press of each key held down. A key acts once, in that
// window: the keyboard's repeats of it and its release reach no other (a held Enter closed a
// box and then, repeated, the dialog that came next).
class HeldKeys {
public:
    // True when the key event belongs to a press that went to another window, or to none.
    bool isStray(QObject* target, const QKeyEvent* event) {
        if (!target->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(target)->window();
        Held& held = keys[event->key()];
        const bool release = event->type() == QEvent::KeyRelease;
        if (!release && !event->isAutoRepeat() && !isRepeatAfterStrayRelease(held, event)) {
            held = {window, false, std::nullopt};
            return false;
        }
        // A key event a widget does not take goes on to its parents: the same verdict there.
        const bool stray = held.window.isNull() || held.window != window || (held.up && !release);
        if (release && stray)
            held.strayRelease = event->timestamp();
        if (release && !event->isAutoRepeat() && !stray)
            held.up = true;
        return stray;
    }

private:
    struct Held {
        QPointer<const QWidget> window;      // took the key's first press
        bool up = false;                     // let go there since
        std::optional<quint64> strayRelease; // time of its last release elsewhere
    };
    // The keyboard repeats a key as a release and a press of the same time; on a busy machine
    // Qt may miss that the two belong together and take the press for a new one.
    static bool isRepeatAfterStrayRelease(const Held& held, const QKeyEvent* press) {
        return held.strayRelease && *held.strayRelease == press->timestamp();
    }

    std::map<int, Held> keys;
};

class InputFilter : public QObject {
public:
    InputFilter() { qApp->installEventFilter(this); }
    ~InputFilter() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (heldKeys.isStray(target, static_cast<QKeyEvent*>(event))) {
                event->accept(); // taken: no shortcut acts on it either
                return true;
            }
            return event->type() == QEvent::KeyPress &&
                   keyPress(target, static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            focusIn(target, static_cast<QFocusEvent*>(event));
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            mouseButton(target, static_cast<QMouseEvent*>(event));
            return false;
        case QEvent::DragEnter:
            return dragOnControl(target, event);
        case QEvent::ContextMenu:
            return contextMenu(target, static_cast<QContextMenuEvent*>(event));
        default:
            return false;
        }
    }

private:
    HeldKeys heldKeys;
};
} // namespace

std::unique_ptr<QObject> installInputFilter() {
    return std::make_unique<InputFilter>();
}
