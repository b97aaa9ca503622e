// Keys between Qt and the window model: which keys a focused widget keeps for its own
// editing or moving, and the WM_CHAR form (KC_* flags, character, VK_* key) of the others.
#pragma once

#include "platform/os2types.h"

#include <QString>
#include <Qt>

// The kinds of widget that keep some keys for themselves.
enum class KeyOwner { other, lineEdit, list, comboBox, spinBox, button };

struct ModelKey {
    USHORT flags = 0; // KC_*
    USHORT character = 0;
    USHORT virtualKey = 0; // VK_*, 0 for a character key
    bool operator==(const ModelKey&) const = default;
};

// True when the focused widget of that kind handles the key itself (typing and editing in a
// field, moving and finding by letters in a list, Space on a button); every other key goes to the
// window model, which tries the accelerators, then the control, then the dialog manager.
bool widgetKeepsKey(KeyOwner owner, int key, Qt::KeyboardModifiers modifiers);

// The model's form of a key, or false for keys it has no name for (a lone Shift ...).
// text is what the key types (QKeyEvent::text()).
bool modelKey(int key, Qt::KeyboardModifiers modifiers, const QString& text, ModelKey& result);
