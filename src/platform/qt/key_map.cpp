/*
 * Sorts key presses in two steps that keep no state between calls. The input filter first asks
 * widgetKeepsKey whether the focused widget handles the key; only if not does modelKey translate
 * it, and the result is posted as model input. When either step declines, the event stays with Qt.
 */
#include "platform/qt/key_map.h"

#include "platform/pm/messages.h"

namespace {
struct VirtualKeyName {
    int qtKey;
    USHORT virtualKey;
};
constexpr VirtualKeyName VirtualKeys[] = {
    {Qt::Key_Backspace, VK_BACKSPACE},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_BACKTAB},
    {Qt::Key_Return, VK_NEWLINE},
    {Qt::Key_Enter, VK_ENTER},
    {Qt::Key_Escape, VK_ESC},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PAGEUP},
    {Qt::Key_PageDown, VK_PAGEDOWN},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
};

bool isEditingKey(int key) {
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool isMovingKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// Qt numbers these keys by their Latin-1 codes, 0x20 to 0xFF, while arrows, function keys and
// other special keys lie far above, so one range test separates them.
bool isTypingKey(int key) {
    return key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis;
}

USHORT virtualKeyOf(int key) {
    // Relies on both sets of function keys being consecutive: F3 gives VK_F1 + 2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<USHORT>(VK_F1 + (key - Qt::Key_F1));
    for (const VirtualKeyName& name : VirtualKeys) {
        if (name.qtKey == key)
            return name.virtualKey;
    }
    return 0;
}
} // namespace

bool widgetKeepsKey(KeyOwner owner, int key, Qt::KeyboardModifiers modifiers) {
    // Shift is left out on purpose: Shift+Left still extends a selection in a field, while
    // Ctrl+Left goes to the model.
    const bool commandModifier = modifiers & (Qt::ControlModifier | Qt::AltModifier);
    if (commandModifier)
        return false;
    switch (owner) {
    case KeyOwner::lineEdit:
        return isTypingKey(key) || isEditingKey(key);
    case KeyOwner::spinBox:
    case KeyOwner::comboBox:
        return isTypingKey(key) || isEditingKey(key) || key == Qt::Key_Up || key == Qt::Key_Down;
    case KeyOwner::list:
        // Letters and digits find an item by its first letters.
        return isMovingKey(key) || isTypingKey(key);
    case KeyOwner::button:
        return key == Qt::Key_Space;
    default:
        return false;
    }
}

bool modelKey(int key, Qt::KeyboardModifiers modifiers, const QString& text, ModelKey& result) {
    // Clears what the caller passed in; after a false return the modifier flags may still be set.
    result = {};
    if (modifiers & Qt::ShiftModifier)
        result.flags |= KC_SHIFT;
    if (modifiers & Qt::ControlModifier)
        result.flags |= KC_CTRL;
    if (modifiers & Qt::AltModifier)
        result.flags |= KC_ALT;
    result.virtualKey = virtualKeyOf(key);
    if (result.virtualKey != 0) {
        result.flags |= KC_VIRTUALKEY;
        // Space is both a virtual key and a character, so it carries both forms.
        if (key == Qt::Key_Space)
            result.flags |= KC_CHAR, result.character = ' ';
        return true;
    }
    // Letters and digits with Ctrl or Alt type nothing (or a control code): name the key.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Case follows Shift, not the typed text: Ctrl+Shift+B gives 'A' + 1 = 'B', Ctrl+B gives
        // 'b'.
        bool shifted = modifiers & Qt::ShiftModifier;
        result.character = static_cast<USHORT>((shifted ? 'A' : 'a') + (key - Qt::Key_A));
        result.flags |= KC_CHAR;
        return true;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        result.character = static_cast<USHORT>('0' + (key - Qt::Key_0));
        result.flags |= KC_CHAR;
        return true;
    }
    // Only text that is a single byte in the local encoding fits; empty text, multi-byte
    // characters and control codes fall through to false. The unsigned cast keeps bytes from 0x80
    // up from counting as negative.
    const QByteArray typed = text.toLocal8Bit();
    if (typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 0x20) {
        result.character = static_cast<unsigned char>(typed[0]);
        result.flags |= KC_CHAR;
        return true;
    }
    return false;
}
