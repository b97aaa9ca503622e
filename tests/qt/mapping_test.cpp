// The translations of the screen driver that need no window: message box styles, menu
// texts, font texts, rectangles and keys.
#include "platform/pm/messagebox.h"
#include "platform/pm/messages.h"
#include "platform/qt/geometry.h"
#include "platform/qt/key_map.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/message_box_layout.h"
#include "platform/qt/presparam_values.h"

#include <gtest/gtest.h>

namespace {
// One style word and the complete layout expected from it. The name only labels a failure; the
// other fields are compared one by one with what messageBoxLayout returns.
struct StyleRow {
    const char* name;
    ULONG style;
    // Compared as a whole vector, so the order of the buttons counts as well as which ones there
    // are: MBID_NO before MBID_YES would fail.
    std::vector<ULONG> buttons;
    // The id of a button, not its position: MB_DEFBUTTON2 on a yes/no box is expected as MBID_NO.
    ULONG defaultButton;
    // The answer Escape gives. In the rows it is Cancel where the box has one, No for yes/no,
    // Abort for abort/retry/ignore, and otherwise the only button.
    ULONG escapeButton;
    MessageBoxIcon icon;
};
// Besides the plain button sets, the rows pin the odd input: a default position past the last
// button, a button set with no meaning, and a help button added behind the others. A style without
// icon bits expects MessageBoxIcon::none.
const StyleRow StyleRows[] = {
    {"error box of the program", 0x4040, {MBID_OK}, MBID_OK, MBID_OK, MessageBoxIcon::error},
    {"information box", 0x4030, {MBID_OK}, MBID_OK, MBID_OK, MessageBoxIcon::information},
    {"yes/no query",
     MB_YESNO | MB_QUERY,
     {MBID_YES, MBID_NO},
     MBID_YES,
     MBID_NO,
     MessageBoxIcon::question},
    {"yes/no with the second default",
     MB_YESNO | MB_DEFBUTTON2 | MB_WARNING,
     {MBID_YES, MBID_NO},
     MBID_NO,
     MBID_NO,
     MessageBoxIcon::warning},
    {"yes/no/cancel, third default",
     MB_YESNOCANCEL | MB_DEFBUTTON3,
     {MBID_YES, MBID_NO, MBID_CANCEL},
     MBID_CANCEL,
     MBID_CANCEL,
     MessageBoxIcon::none},
    {"ok/cancel", MB_OKCANCEL, {MBID_OK, MBID_CANCEL}, MBID_OK, MBID_CANCEL, MessageBoxIcon::none},
    {"retry/cancel",
     MB_RETRYCANCEL | MB_ERROR,
     {MBID_RETRY, MBID_CANCEL},
     MBID_RETRY,
     MBID_CANCEL,
     MessageBoxIcon::error},
    {"abort/retry/ignore",
     MB_ABORTRETRYIGNORE,
     {MBID_ABORT, MBID_RETRY, MBID_IGNORE},
     MBID_ABORT,
     MBID_ABORT,
     MessageBoxIcon::none},
    {"enter", MB_ENTER, {MBID_ENTER}, MBID_ENTER, MBID_ENTER, MessageBoxIcon::none},
    {"enter/cancel",
     MB_ENTERCANCEL,
     {MBID_ENTER, MBID_CANCEL},
     MBID_ENTER,
     MBID_CANCEL,
     MessageBoxIcon::none},
    {"cancel alone", MB_CANCEL, {MBID_CANCEL}, MBID_CANCEL, MBID_CANCEL, MessageBoxIcon::none},
    {"default beyond the buttons falls back to the first",
     MB_OK | MB_DEFBUTTON3,
     {MBID_OK},
     MBID_OK,
     MBID_OK,
     MessageBoxIcon::none},
    {"unknown button set shows OK", 0x000E, {MBID_OK}, MBID_OK, MBID_OK, MessageBoxIcon::none},
    {"help adds a last button that is never the default",
     MB_OKCANCEL | MB_HELP,
     {MBID_OK, MBID_CANCEL, MBID_HELP},
     MBID_OK,
     MBID_CANCEL,
     MessageBoxIcon::none},
};

// The checks are EXPECTs, so one wrong field hides neither the row's other fields nor the rows
// after it.
TEST(MessageBoxLayout, StyleBitsGiveButtonsDefaultEscapeAndIcon) {
    for (const StyleRow& row : StyleRows) {
        SCOPED_TRACE(row.name);
        const MessageBoxLayout layout = messageBoxLayout(row.style);
        EXPECT_EQ(layout.buttons, row.buttons);
        EXPECT_EQ(layout.defaultButton, row.defaultButton);
        EXPECT_EQ(layout.escapeButton, row.escapeButton);
        EXPECT_EQ(layout.icon, row.icon);
    }
}

// A literal ampersand has to be doubled, because Qt takes a single one as the mark of a mnemonic.
// The tab stays, since Qt sets the text after it apart as the shortcut.
TEST(MenuItemText, MnemonicBecomesAmpersandAndTheAcceleratorTextStays) {
    EXPECT_EQ(menuItemText("~File"), QString("&File"));
    EXPECT_EQ(menuItemText("E~xit\tF3"), QString("E&xit\tF3"));
    EXPECT_EQ(menuItemText("Tags & names"), QString("Tags && names"));
    EXPECT_EQ(menuItemText("Plain"), QString("Plain"));
}

struct FontRow {
    const char* text;
    // Size, face, bold, italic; nullopt means that the parser must refuse the text.
    std::optional<FontSpec> spec;
};
// Valid rows must be spelled exactly as fontText writes them, Bold before Italic, because the test
// also turns the spec back into text and compares it with the row.
const FontRow FontRows[] = {
    {"10.Helv", FontSpec{10, "Helv", false, false}},
    {"12.Tms Rmn.Bold", FontSpec{12, "Tms Rmn", true, false}},
    {"8.Courier.Bold.Italic", FontSpec{8, "Courier", true, true}},
    {"9.System VIO.Italic", FontSpec{9, "System VIO", false, true}},
    {"Helv", std::nullopt},   // no size
    {"0.Helv", std::nullopt}, // no size above 0
    {"10.", std::nullopt},    // no face
    {"x10.Helv", std::nullopt},
    {"", std::nullopt},
};

TEST(FontText, PartsAreReadAndWrittenBack) {
    for (const FontRow& row : FontRows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(parseFontText(row.text), row.spec);
        // A refused text has no spec to write back, and dereferencing an empty optional would be
        // undefined.
        if (row.spec) {
            EXPECT_EQ(fontText(*row.spec), row.text);
        }
    }
}

TEST(ColourNumber, IsRedGreenBlue) {
    // Red is the highest of the three bytes: 0x00112233 gives red 0x11, green 0x22, blue 0x33.
    EXPECT_EQ(qtColor(0x00112233), QColor(0x11, 0x22, 0x33));
    // The QColor is opaque, yet its alpha must not show in the number: the top byte stays 0.
    EXPECT_EQ(rgbOf(QColor(0xAB, 0xCD, 0xEF)), 0x00ABCDEFul);
}

TEST(Geometry, BottomLeftBecomesTopLeftAndBack) {
    const ModelRect model{10, 20, 100, 30};
    // The new y is the parent's height less the old y and the rectangle's own height: 200 - 20 -
    // 30 = 150. The same subtraction leads back: 200 - 150 - 30 = 20. The x and the size do not
    // change.
    const QtRect qt = toQtRect(model, 200);
    EXPECT_EQ(qt, (QtRect{10, 150, 100, 30}));
    EXPECT_EQ(toModelRect(qt, 200), model);
    // A window at the parent's bottom edge has its Qt top at the parent's height minus its own.
    EXPECT_EQ(toQtRect({0, 0, 50, 50}, 50), (QtRect{0, 0, 50, 50}));
}

struct KeepRow {
    const char* name;
    KeyOwner owner;
    int key;
    Qt::KeyboardModifiers modifiers;
    // True when the focused widget handles the key itself, false when the key is left to
    // accelerators, mnemonics or the dialog.
    bool kept;
};
// The same key can go either way depending on the owner: Down stays with a list or a spin button
// but not with a button, and a plain letter stays with a field or a list but not with a button or
// the background.
const KeepRow KeepRows[] = {
    {"letter in a field", KeyOwner::lineEdit, Qt::Key_A, Qt::NoModifier, true},
    {"shifted letter in a field", KeyOwner::lineEdit, Qt::Key_A, Qt::ShiftModifier, true},
    {"Backspace in a field", KeyOwner::lineEdit, Qt::Key_Backspace, Qt::NoModifier, true},
    {"Ctrl+letter in a field (an accelerator)", KeyOwner::lineEdit, Qt::Key_O, Qt::ControlModifier,
     false},
    {"Ctrl+Delete in a field (an accelerator)", KeyOwner::lineEdit, Qt::Key_Delete,
     Qt::ControlModifier, false},
    {"Enter in a field", KeyOwner::lineEdit, Qt::Key_Return, Qt::NoModifier, false},
    {"Tab in a field", KeyOwner::lineEdit, Qt::Key_Tab, Qt::NoModifier, false},
    {"Escape in a list", KeyOwner::list, Qt::Key_Escape, Qt::NoModifier, false},
    {"Down in a list", KeyOwner::list, Qt::Key_Down, Qt::NoModifier, true},
    // A list finds its items by their first letters; a plain letter is no mnemonic.
    {"letter in a list", KeyOwner::list, Qt::Key_D, Qt::NoModifier, true},
    {"Alt+letter in a list (a mnemonic)", KeyOwner::list, Qt::Key_D, Qt::AltModifier, false},
    {"Enter in a list (the dialog's default button)", KeyOwner::list, Qt::Key_Return,
     Qt::NoModifier, false},
    {"letter on a button (nothing)", KeyOwner::button, Qt::Key_T, Qt::NoModifier, false},
    {"Down in a spin button", KeyOwner::spinBox, Qt::Key_Down, Qt::NoModifier, true},
    {"Space on a button", KeyOwner::button, Qt::Key_Space, Qt::NoModifier, true},
    {"arrow on a radio button (the group)", KeyOwner::button, Qt::Key_Down, Qt::NoModifier, false},
    {"F3 anywhere", KeyOwner::lineEdit, Qt::Key_F3, Qt::NoModifier, false},
    {"letter on the background", KeyOwner::other, Qt::Key_A, Qt::NoModifier, false},
};

TEST(KeyRouting, WidgetsKeepTheirEditingAndMovingKeys) {
    for (const KeepRow& row : KeepRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(widgetKeepsKey(row.owner, row.key, row.modifiers), row.kept);
    }
}

struct KeyRow {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The text the Qt key event carries, read as Latin-1.
    const char* text;
    // The KC_ flags, then the character, then the virtual key. Each row sets either the character
    // or the virtual key and leaves the other 0.
    ModelKey expected;
};
// Return and keypad Enter carry the same text, so only the key code tells them apart. With Ctrl+O
// the text is the control character 0x0f, yet a lower-case 'o' is expected, so the text alone
// cannot supply the character.
const KeyRow KeyRows[] = {
    {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", {KC_VIRTUALKEY, 0, VK_ESC}},
    {"Return", Qt::Key_Return, Qt::NoModifier, "\r", {KC_VIRTUALKEY, 0, VK_NEWLINE}},
    {"keypad Enter", Qt::Key_Enter, Qt::NoModifier, "\r", {KC_VIRTUALKEY, 0, VK_ENTER}},
    {"Shift+Tab",
     Qt::Key_Backtab,
     Qt::ShiftModifier,
     "",
     {KC_VIRTUALKEY | KC_SHIFT, 0, VK_BACKTAB}},
    {"F5", Qt::Key_F5, Qt::NoModifier, "", {KC_VIRTUALKEY, 0, VK_F5}},
    {"Ctrl+Delete",
     Qt::Key_Delete,
     Qt::ControlModifier,
     "",
     {KC_VIRTUALKEY | KC_CTRL, 0, VK_DELETE}},
    {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, "\x0f", {KC_CHAR | KC_CTRL, 'o', 0}},
    {"Alt+F4 is a virtual key",
     Qt::Key_F4,
     Qt::AltModifier,
     "",
     {KC_VIRTUALKEY | KC_ALT, 0, VK_F4}},
    {"a character", Qt::Key_Plus, Qt::NoModifier, "+", {KC_CHAR, '+', 0}},
};

TEST(KeyRouting, QtKeysBecomeTheModelsKeys) {
    for (const KeyRow& row : KeyRows) {
        SCOPED_TRACE(row.name);
        ModelKey mapped;
        // The result comes back through the last argument, so a refused key ends the test here,
        // before a value that was never filled is compared.
        ASSERT_TRUE(modelKey(row.key, row.modifiers, QString::fromLatin1(row.text), mapped));
        EXPECT_EQ(mapped, row.expected);
    }
    // A modifier pressed alone is no key for the model: modelKey returns false, and its output is
    // not looked at.
    ModelKey mapped;
    EXPECT_FALSE(modelKey(Qt::Key_Shift, Qt::ShiftModifier, {}, mapped));
}

} // namespace
