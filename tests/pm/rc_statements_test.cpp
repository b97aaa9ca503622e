// The resource compiler's DIALOG, MENU, ACCELTABLE, POINTER and BITMAP statements: what they
// store and what they refuse.
#include "compiler.h"
#include "platform/dos/module.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/templates.h"

#include <gtest/gtest.h>
#include <string>

namespace {
// The bytes of resource type/id that the script compiles to; empty when refused or missing.
Bytes compiled(const std::string& script, ULONG type, ULONG id) {
    // Compiles the script, registers the result as module 0 and reads the resource back through
    // the Dos calls. A refused script is reported here with the compiler's message. A failed
    // registration or lookup only gives empty bytes, so callers notice it when they decode or
    // compare the result.
    CompileResult result = compileText("t.rc", script);
    EXPECT_TRUE(result.ok) << result.error;
    if (!result.ok ||
        registerExecutableResources(result.library.data(), result.library.size()) != NO_ERROR)
        return {};
    PVOID data = nullptr;
    ULONG size = 0;
    if (DosGetResource(0, type, id, &data) != NO_ERROR ||
        DosQueryResourceSize(0, type, id, &size) != NO_ERROR)
        return {};
    auto p = static_cast<const unsigned char*>(data);
    // Copies the resource, so the caller's bytes do not depend on the registered library.
    return Bytes(p, p + size);
}

// Builds script text with one quoted row on each line, so a picture of many equal rows stays
// short.
std::string rows(const std::string& row, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "  \"" + row + "\"\n";
    return text;
}
} // namespace

// The resource id (30) and the dialog's own id (3, through the #define) differ on purpose, so
// mixing them up would show.
TEST(RcStatements, DialogKeepsItsControlsInOrderWithDefaultStyles) {
    Bytes bytes = compiled(R"(
#define IDD_TEST 3
DIALOG 30 "Test", IDD_TEST, 10, 20, 200, 100, WS_VISIBLE
  PRESPARAMS PP_FONTNAMESIZE, "8.Helv"
BEGIN
  LTEXT "Name:", -1, 5, 80, 40, 8
  ENTRYFIELD "", 12, 50, 80, 100, 8, ES_READONLY
  DEFPUSHBUTTON "OK", DID_OK, 5, 5, 40, 14
  PUSHBUTTON "Cancel", DID_CANCEL, 50, 5, 40, 14, NOT WS_TABSTOP
  LISTBOX 48, 1, 2, 3, 4, LS_MULTIPLESEL
  CONTROL "", 54, 1, 1, 30, 12, WC_SPINBUTTON, SPBS_MASTER | SPBS_NUMERICONLY
    PRESPARAMS PP_BACKGROUNDCOLOR, 0x00E0C080
  NOTEBOOK 89, 4, 24, 190, 70
  CONTROL "", 90, 4, 24, 190, 70, WC_NOTEBOOK, NOT WS_TABSTOP
END)",
                           RT_DIALOG, 30);
    std::optional<DialogTemplate> d = decodeDialog(bytes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, "Test");
    EXPECT_EQ(d->id, 3);
    EXPECT_EQ(d->cx, 200);
    // The script names only WS_VISIBLE; the compiler adds FS_DLGBORDER.
    EXPECT_EQ(d->style, WS_VISIBLE | FS_DLGBORDER);
    ASSERT_EQ(d->presParams.size(), 1u);
    // Text parameters are stored with their closing NUL: six characters make seven bytes.
    EXPECT_EQ(d->presParams[0].value, (Bytes{'8', '.', 'H', 'e', 'l', 'v', 0}));
    // A PRESPARAMS line belongs to the statement before it and does not count as a control.
    ASSERT_EQ(d->controls.size(), 8u);
    // The script's -1 comes back as the unsigned 16-bit value 0xFFFF.
    EXPECT_EQ(d->controls[0].id, 0xFFFF);
    EXPECT_EQ(d->controls[0].className, WC_STATIC);
    // A style in the script is added to the defaults of the class; it does not replace them.
    EXPECT_EQ(d->controls[1].style,
              WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL | ES_READONLY);
    EXPECT_EQ(d->controls[2].style, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT);
    // NOT takes one default bit away and leaves the others: WS_TABSTOP is gone, WS_VISIBLE stays.
    EXPECT_EQ(d->controls[3].style, WS_VISIBLE | BS_PUSHBUTTON);
    // LISTBOX takes no text, so its first number is the id.
    EXPECT_EQ(d->controls[4].className, WC_LISTBOX);
    EXPECT_EQ(d->controls[4].style, WS_VISIBLE | WS_TABSTOP | LS_MULTIPLESEL);
    EXPECT_EQ(d->controls[5].className, WC_SPINBUTTON);
    ASSERT_EQ(d->controls[5].presParams.size(), 1u);
    // Numbers are stored low byte first, so 0x00E0C080 becomes 80 C0 E0 00.
    EXPECT_EQ(d->controls[5].presParams[0].value, (Bytes{0x80, 0xC0, 0xE0, 0x00}));
    EXPECT_EQ(d->controls[6].className, WC_NOTEBOOK);
    EXPECT_EQ(d->controls[6].style, WS_VISIBLE | WS_TABSTOP);
    EXPECT_EQ(d->controls[7].className, WC_NOTEBOOK);
    // The same class as the control before it, written as a general CONTROL: it gets the same
    // defaults, less the one that NOT removes.
    EXPECT_EQ(d->controls[7].style, WS_VISIBLE);
}

// The script is a raw string, so the compiler itself receives a backslash and a t and has to turn
// them into the tab expected below.
TEST(RcStatements, MenuKeepsMnemonicsAcceleratorTextAndAttributes) {
    std::optional<std::vector<MenuItem>> menu = decodeMenu(compiled(R"(
MENU 1 BEGIN
  SUBMENU "~File", 100 BEGIN
    MENUITEM "~Open...\tCtrl+O", 101
    MENUITEM SEPARATOR
    MENUITEM "E~xit", 102, , MIA_DISABLED | MIA_CHECKED
  END
  MENUITEM "~Help", 103, MIS_HELP
END)",
                                                                    RT_MENU, 1));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->size(), 2u);
    const MenuItem& file = (*menu)[0];
    EXPECT_EQ(file.style, MIS_TEXT | MIS_SUBMENU);
    // The separator takes a place in the list like the other items, so "E~xit" has index 2.
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_EQ(file.items[0].text, "~Open...\tCtrl+O");
    EXPECT_EQ(file.items[1].style, MIS_SEPARATOR);
    // The empty place between two commas skips the style, so these flags land in the attributes
    // and not in the style.
    EXPECT_EQ(file.items[2].attr, MIA_DISABLED | MIA_CHECKED);
    EXPECT_EQ((*menu)[1].style, MIS_TEXT | MIS_HELP);
}

TEST(RcStatements, AccelTableKinds) {
    auto keys = decodeAccelTable(compiled(R"(
ACCELTABLE 7 BEGIN
  "o", 101, AF_CONTROL
  VK_F3, 102
  "^S", 103
  "x", 104
END)",
                                          RT_ACCELTABLE, 7));
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->size(), 4u);
    // A quoted key gets AF_CHAR by itself; the script has to name only AF_CONTROL.
    EXPECT_EQ((*keys)[0].fs, AF_CHAR | AF_CONTROL);
    EXPECT_EQ((*keys)[0].key, 'o');
    // A VK_ name without quotes makes a virtual key entry.
    EXPECT_EQ((*keys)[1].fs, AF_VIRTUALKEY);
    EXPECT_EQ((*keys)[1].key, VK_F3);
    // The caret in "^S" becomes AF_CONTROL and is not part of the stored key, which keeps its
    // case.
    EXPECT_EQ((*keys)[2].fs, AF_CHAR | AF_CONTROL);
    EXPECT_EQ((*keys)[2].key, 'S');
    EXPECT_EQ((*keys)[3].fs, AF_CHAR);
}

// The exact 202 bytes: file header, information header, the EGA palette as blue, green,
// red, then the rows bottom first, the left pixel in the high four bits.
TEST(RcStatements, BitmapIsTheExactOs2BitmapFile) {
    // The picture has 1 + 14 + 1 = 16 rows of 16 digits. First and last row differ from each other
    // and from the middle, so a picture stored upside down fails.
    std::string script = "BITMAP 4 BEGIN\n" + rows("0F0F0F0F0F0F0F0F", 1) +
                         rows("7777777777777777", 14) + rows("C000000000000009", 1) + "END\n";
    Bytes bytes = compiled(script, RT_BITMAP, 4);
    // The headers take 14 + 12 bytes and the palette 16 * 3 = 48, so the pixels begin at 74. With
    // 16 rows of 8 bytes the file ends at 74 + 128 = 202.
    Bytes expected = {'B', 'M', 202, 0, 0, 0,  0, 0,  0, 0, 74, 0, 0,
                      0,   12,  0,   0, 0, 16, 0, 16, 0, 1, 0,  4, 0};
    const Bytes palette = {0,  0,  0,   170, 0,  0,   0,  170, 0,   170, 170, 0,
                           0,  0,  170, 170, 0,  170, 0,  85,  170, 170, 170, 170,
                           85, 85, 85,  255, 85, 85,  85, 255, 85,  255, 255, 85,
                           85, 85, 255, 255, 85, 255, 85, 255, 255, 255, 255, 255};
    expected.insert(expected.end(), palette.begin(), palette.end());
    // The script's last row comes first in the file. Two digits share a byte, so C000000000000009
    // starts with C0 and ends with 09.
    Bytes bottom = {0xC0, 0, 0, 0, 0, 0, 0, 0x09};
    expected.insert(expected.end(), bottom.begin(), bottom.end());
    for (int row = 0; row < 14; ++row)
        expected.insert(expected.end(), 8, 0x77);
    expected.insert(expected.end(), 8, 0x0F);
    EXPECT_EQ(bytes, expected);
}

// A pointer keeps one byte per pixel, with the top row first. A dot becomes 0xFF and a digit its
// value, so "..0" gives FF FF 00 and "F.A" gives 0F FF 0A.
TEST(RcStatements, PointerWithTransparencyAndHotSpot) {
    auto p = decodePointer(compiled("POINTER 9, 1, 0 BEGIN \"..0\" \"F.A\" END", RT_POINTER, 9));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 2);
    EXPECT_EQ(p->hotX, 1);
    EXPECT_EQ(p->pixels, (Bytes{0xFF, 0xFF, 0, 15, 0xFF, 10}));
}

// One script that the compiler must refuse, with the whole message it must give.
struct Refusal {
    const char* name;
    const char* script;
    const char* error; // "file:line: reason"
};

// GoogleTest finds this overload by its name and prints the case's name in place of the raw bytes
// of the struct.
void PrintTo(const Refusal& refusal, std::ostream* os) {
    *os << refusal.name;
}

class RcRefusals : public ::testing::TestWithParam<Refusal> {};

// The message is compared whole, so a wrong line number fails just like a wrong reason.
TEST_P(RcRefusals, SaysWhereAndWhy) {
    CompileResult result = compileText("t.rc", GetParam().script);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, RcRefusals,
    ::testing::Values(
        Refusal{"UnknownClass",
                "DIALOG \"a\", 1, 0, 0, 9, 9 {\n CONTROL \"\", 2, 0, 0, 1, 1, WC_SLIDER\n}",
                "t.rc:2: unknown control class WC_SLIDER"},
        Refusal{"UnknownClassName",
                "DIALOG \"a\", 1, 0, 0, 9, 9 {\n\n CONTROL \"\", 2, 0, 0, 1, 1, \"Slider\" }",
                "t.rc:3: unknown control class Slider"},
        Refusal{"DialogWithoutControls", "\nDIALOG \"a\", 1, 0, 0, 9, 9 { }",
                "t.rc:2: dialog 1 has no controls"},
        Refusal{"DialogWithoutBlock", "DIALOG \"a\", 5, 0, 0, 9, 9\nMENU 1 { MENUITEM \"x\", 1 }",
                "t.rc:1: dialog 5 has no controls"},
        Refusal{"DuplicateControlId",
                "DIALOG \"a\", 1, 0, 0, 9, 9 {\n PUSHBUTTON \"x\", 7, 0, 0, 1, 1\n LTEXT \"y\", 7, "
                "0, 0, 1, 1 }",
                "t.rc:3: duplicate control id 7"},
        Refusal{"DuplicateDialog",
                "DIALOG \"a\", 1, 0, 0, 9, 9 { LTEXT \"\", -1, 0, 0, 1, 1 }\n"
                "DIALOG \"b\", 1, 0, 0, 9, 9 { LTEXT \"\", -1, 0, 0, 1, 1 }",
                "t.rc:2: duplicate resource id 1 (first at t.rc:1)"},
        Refusal{"UnknownStyleName",
                "DIALOG \"a\", 1, 0, 0, 9, 9, WS_SHINY { LTEXT \"\", -1, 0, 0, 1, 1 }",
                "t.rc:1: unknown name WS_SHINY"},
        Refusal{"DuplicateMenuId", "MENU 1 {\n SUBMENU \"a\", 5 {\n  MENUITEM \"b\", 5 } }",
                "t.rc:3: duplicate menu item id 5"},
        Refusal{"EmptySubmenu", "MENU 1 {\n SUBMENU \"a\", 5 { } }",
                "t.rc:2: SUBMENU without items"},
        Refusal{"AccelKeyTwice", "ACCELTABLE 1 {\n \"a\", 1\n \"A\", 2 }",
                "t.rc:3: the same key twice in accelerator table 1"},
        Refusal{"BitmapBadDigit", "BITMAP 1 {\n \"01G\" }", "t.rc:2: not a palette digit: G"},
        Refusal{"BitmapTransparent", "BITMAP 1 {\n \"0.1\" }", "t.rc:2: not a palette digit: ."},
        Refusal{"BitmapRaggedRows", "BITMAP 1 {\n \"012\"\n \"01\" }",
                "t.rc:3: every row must be as wide as the first"},
        Refusal{"BitmapWithoutRows", "BITMAP 1 { }", "t.rc:1: BITMAP without rows"},
        Refusal{"PointerHotSpotOutside", "POINTER 1, 3, 0 { \"012\" }",
                "t.rc:1: hot spot outside the pointer"},
        // A script saved in Latin-1 ("Über" as 0xDC 'b' 'e' 'r') would show mojibake.
        Refusal{"Latin1DialogTitle",
                "DIALOG\n \"\xDC"
                "ber\", 1, 0, 0, 9, 9 { }",
                "t.rc:2: the text is not UTF-8 (byte 1); save the script as UTF-8"},
        Refusal{"Latin1ControlText",
                "DIALOG \"a\", 1, 0, 0, 9, 9 {\n LTEXT \"Gr\xF6\xDF"
                "e\", 2, 0, 0, 1, 1 }",
                "t.rc:2: the text is not UTF-8 (byte 3); save the script as UTF-8"},
        Refusal{"Latin1MenuItem",
                "MENU 1 {\n MENUITEM \"~Schlie\xDF"
                "en\", 5 }",
                "t.rc:2: the text is not UTF-8 (byte 8); save the script as UTF-8"},
        Refusal{"CutUtf8String", "STRINGTABLE {\n 1, \"\xC3\" }",
                "t.rc:2: the text is not UTF-8 (byte 1); save the script as UTF-8"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });
