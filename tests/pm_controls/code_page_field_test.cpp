// Entry fields with a code page (EM_SETCODEPAGE): the limit counts bytes of the code page, the
// person's typing and pasting is refused with a beep where it does not fit or encode, the
// model's text stays UTF-8, and a change of code page leaves the text as it is.
#include "control_test_support.h"
#include "platform/codepage/code_pages.h"
#include "platform/headless/headless_driver.h"
#include "platform/pm/dialog.h"
#include "platform/pm/templates.h"
#include "support/repeated_text.h"

#include <string>

namespace {

using pmtest::Owner;
using pmtest::send;
using pmtest::Sent;

constexpr ULONG Latin1 = 819;
constexpr ULONG Cyrillic1251 = 1251;
constexpr ULONG Utf8 = 1208;
const Beep Alarm{440, 50}; // WinAlarm through the driver

std::string textOf(HWND window) {
    char buffer[512];
    WinQueryWindowText(window, sizeof buffer, buffer);
    return buffer;
}

const Sent typeOneTooManyIntoField11[] = {{WM_CONTROL, 11, EN_CHANGE},
                                          {WM_CONTROL, 11, EN_OVERFLOW}};
const Sent pasteTooMuchIntoField11[] = {{WM_CONTROL, 11, EN_OVERFLOW}};
const Sent typeIntoField11[] = {{WM_CONTROL, 11, EN_CHANGE}};

class CodePageField : public ::testing::Test {
protected:
    void SetUp() override { setCurrentDriver(&driver); }
    // A title field of the tag: 30 bytes, in the code page (0: none).
    HWND titleField(ULONG codePage) {
        const HWND field = owner.create(WC_ENTRYFIELD, 0, 11);
        send(field, EM_SETTEXTLIMIT, MPFROMSHORT(30));
        if (codePage != 0) {
            EXPECT_EQ(send(field, EM_SETCODEPAGE, MPFROMLONG(codePage)), TRUE);
        }
        owner.clear();
        return field;
    }

    HeadlessDriver driver;
    Owner owner;
};

// 30 accented letters take 30 bytes in ISO-8859-1 but 60 in UTF-8.
struct FitCase {
    const char* name;
    ULONG codePage;
    std::string kept;
    bool overflow;
};
const FitCase fitCases[] = {
    {"ISO-8859-1 holds all 30", Latin1, repeated("é", 30), false},
    {"Windows-1251 has no é", Cyrillic1251, "", false},
    {"UTF-8 holds 15", Utf8, repeated("é", 15), true},
    {"without a code page the model's UTF-8 bytes count", 0, repeated("é", 15), true},
};

TEST_F(CodePageField, TypedLettersCountInBytesOfTheCodePage) {
    for (const FitCase& c : fitCases) {
        driver.beeps.clear();
        const HWND field = titleField(c.codePage);
        ASSERT_TRUE(inputText(field, repeated("é", 30))) << c.name;
        EXPECT_EQ(textOf(field), c.kept) << c.name;
        EXPECT_EQ(driver.beeps.size(), c.kept.size() == 60 ? 0u : 1u) << c.name;
        const bool overflowed = !owner.sent.empty() && owner.sent.back().code == EN_OVERFLOW;
        EXPECT_EQ(overflowed, c.overflow) << c.name;
        WinDestroyWindow(field);
    }
}

TEST_F(CodePageField, ALetterTheCodePageCannotHoldIsRefusedWithABeep) {
    const HWND field = titleField(Latin1);
    inputText(field, "Caf");
    owner.clear();
    inputText(field, "Cafд");
    EXPECT_EQ(textOf(field), "Caf");
    EXPECT_TRUE(owner.sent.empty()) << pmtest::describe(owner.sent); // nothing changed
    EXPECT_EQ(driver.beeps, (std::vector<Beep>{Alarm}));
    // Typed among others, only the letter that does not fit the code page is left out.
    inputText(field, "Caféдx");
    EXPECT_EQ(textOf(field), "Caféx");
    EXPECT_SEQUENCE(typeIntoField11, owner.sent);
    EXPECT_EQ(driver.beeps.size(), 2u);
}

TEST_F(CodePageField, TheSameLetterFitsWhereTheCodePageHasIt) {
    const HWND field = titleField(Cyrillic1251);
    inputText(field, repeated("д", 30));
    EXPECT_EQ(textOf(field), repeated("д", 30)); // 30 bytes in Windows-1251, 60 in UTF-8
    EXPECT_TRUE(driver.beeps.empty());
}

TEST_F(CodePageField, TypingPastTheLimitKeepsWhatFitsAndReportsOverflow) {
    const HWND field = titleField(Latin1);
    inputText(field, repeated("é", 29));
    owner.clear();
    inputText(field, repeated("é", 29) + "üx");
    EXPECT_EQ(textOf(field), repeated("é", 29) + "ü");
    EXPECT_SEQUENCE(typeOneTooManyIntoField11, owner.sent);
    EXPECT_EQ(driver.beeps, (std::vector<Beep>{Alarm}));
}

// A paste is taken whole or not at all.
struct PasteCase {
    const char* name;
    ULONG codePage;
    std::string before;
    std::string after; // the text with the paste at its end
    std::string kept;
    bool beeps;
};
const PasteCase pasteCases[] = {
    {"what fits is taken", Latin1, repeated("é", 25), repeated("é", 25) + "12345",
     repeated("é", 25) + "12345", false},
    {"one byte too many refuses all", Latin1, repeated("é", 25), repeated("é", 25) + "123456",
     repeated("é", 25), true},
    {"a letter outside the code page refuses all", Latin1, "Live in ", "Live in Москва", "Live in ",
     true},
    {"the same letters in their code page", Cyrillic1251, "Live in ", "Live in Москва",
     "Live in Москва", false},
    {"in the middle, replacing a selection", Latin1, "Tour 1999 Paris", "Tour 2001 Paris",
     "Tour 2001 Paris", false},
};

TEST_F(CodePageField, APasteThatDoesNotFitIsRefusedWhole) {
    for (const PasteCase& c : pasteCases) {
        driver.beeps.clear();
        const HWND field = titleField(c.codePage);
        inputText(field, c.before);
        owner.clear();
        ASSERT_TRUE(inputTextPiece(field, c.after)) << c.name;
        EXPECT_EQ(textOf(field), c.kept) << c.name;
        EXPECT_EQ(driver.beeps.size(), c.beeps ? 1u : 0u) << c.name;
        WinDestroyWindow(field);
    }
}

TEST_F(CodePageField, APasteOverTheLimitReportsOverflowAndNoChange) {
    const HWND field = titleField(Latin1);
    inputText(field, repeated("é", 25));
    owner.clear();
    inputTextPiece(field, repeated("é", 25) + "123456");
    EXPECT_SEQUENCE(pasteTooMuchIntoField11, owner.sent);
    EXPECT_EQ(send(field, EM_QUERYSEL), (25 * 2) | (25 * 2) << 16); // the cursor stays
}

// The model's text is UTF-8 whatever the code page: the owner encodes it.
TEST_F(CodePageField, TheTextStaysUtf8) {
    const HWND field = titleField(Latin1);
    inputText(field, "Ærøskøbing");
    EXPECT_EQ(textOf(field), "\xC3\x86r\xC3\xB8sk\xC3\xB8"
                             "bing");
    EXPECT_EQ(send(field, EM_QUERYCODEPAGE), LONG(Latin1));
}

// The program's own text is cut to the limit in bytes of the code page, never refused.
TEST_F(CodePageField, TheProgramsTextIsCutInBytesOfTheCodePage) {
    const HWND field = titleField(Latin1);
    WinSetWindowText(field, repeated("é", 40).c_str());
    EXPECT_EQ(textOf(field), repeated("é", 30));
    WinSetWindowText(field, ("Moscow Москва" + repeated("!", 30)).c_str());
    EXPECT_EQ(textOf(field), "Moscow Москва" + repeated("!", 17)); // each д counts one byte
    send(field, EM_SETTEXTLIMIT, MPFROMSHORT(8));
    EXPECT_EQ(textOf(field), "Moscow М");
    EXPECT_TRUE(driver.beeps.empty());
}

TEST_F(CodePageField, ChangingTheCodePageKeepsTheTextButChecksNewInput) {
    const HWND field = titleField(Latin1);
    inputText(field, repeated("é", 30));
    // 60 bytes in UTF-8, over the limit: the text stays, for the owner to decide.
    EXPECT_EQ(send(field, EM_SETCODEPAGE, MPFROMLONG(Utf8)), TRUE);
    EXPECT_EQ(textOf(field), repeated("é", 30));
    inputText(field, repeated("é", 30) + "x");
    EXPECT_EQ(textOf(field), repeated("é", 30)); // refused: over the limit
    EXPECT_EQ(driver.beeps.size(), 1u);
    inputText(field, repeated("é", 29)); // removing is always taken, and cuts nothing more
    EXPECT_EQ(textOf(field), repeated("é", 29));
    send(field, EM_SETSEL, MPFROM2SHORT(0, 2));
    EXPECT_EQ(send(field, EM_CLEAR), TRUE);
    EXPECT_EQ(textOf(field), repeated("é", 28));
}

TEST_F(CodePageField, ALetterOutsideTheNewCodePageStaysButNoneIsAdded) {
    const HWND field = titleField(Cyrillic1251);
    inputText(field, "Москва");
    send(field, EM_SETCODEPAGE, MPFROMLONG(Latin1));
    EXPECT_EQ(textOf(field), "Москва");
    inputText(field, "Москва!");
    EXPECT_EQ(textOf(field), "Москва!");
    inputText(field, "Москва!д");
    EXPECT_EQ(textOf(field), "Москва!");
    EXPECT_EQ(driver.beeps.size(), 1u);
}

// The mark of a byte that could not be decoded (U+FFFD) stands for one byte; the person cannot
// type one, since it would write no real character.
TEST_F(CodePageField, MarksOfUndecodableBytesCountOneAndCannotBeTyped) {
    const std::string mark = "\xEF\xBF\xBD";
    const HWND field = titleField(Utf8);
    WinSetWindowText(field, ("Caf" + mark + " " + mark + "ber").c_str());
    inputText(field, "Caf" + mark + " " + mark + "ber" + repeated("x", 30));
    EXPECT_EQ(textOf(field), "Caf" + mark + " " + mark + "ber" + repeated("x", 21));
    inputText(field, "");
    inputText(field, "a" + mark);
    EXPECT_EQ(textOf(field), "a");
}

TEST_F(CodePageField, UnknownCodePagesAreRefusedAndNoneRestoresTheDefault) {
    const HWND field = titleField(Latin1);
    EXPECT_EQ(send(field, EM_SETCODEPAGE, MPFROMLONG(37)), FALSE); // EBCDIC: not offered
    EXPECT_EQ(send(field, EM_QUERYCODEPAGE), LONG(Latin1));
    EXPECT_EQ(send(field, EM_SETCODEPAGE, MPFROMLONG(0)), TRUE);
    EXPECT_EQ(send(field, EM_QUERYCODEPAGE), 0);
    inputText(field, "Москва");
    EXPECT_EQ(textOf(field), "Москва");
}

// The field of a combo box counts and refuses alike.
TEST_F(CodePageField, AComboBoxFieldTakesTheCodePageToo) {
    const HWND combo = owner.create(WC_COMBOBOX, CBS_DROPDOWN, 16);
    send(combo, EM_SETTEXTLIMIT, MPFROMSHORT(4));
    send(combo, EM_SETCODEPAGE, MPFROMLONG(Latin1));
    inputText(combo, "éééé");
    EXPECT_EQ(textOf(combo), "éééé");
    inputText(combo, "éééд");
    EXPECT_EQ(textOf(combo), "ééé");
    EXPECT_EQ(driver.beeps.size(), 1u);
}

// As a person does it, in a dialog: types a title, pastes a word after it that would pass the
// limit (refused, with a beep), then a shorter one.
TEST_F(CodePageField, APersonTypesAndPastesInADialog) {
    DialogTemplate tag;
    tag.title = "Tag";
    tag.id = 100;
    tag.cx = 200;
    tag.cy = 60;
    tag.controls = {
        {WC_ENTRYFIELD, "", 11, 5, 40, 190, 10, WS_TABSTOP | WS_VISIBLE, {}},
        {WC_BUTTON, "OK", DID_OK, 5, 5, 40, 14, BS_PUSHBUTTON | BS_DEFAULT | WS_VISIBLE, {}}};
    driver.fail = [](const std::string& reason) { ADD_FAILURE() << reason; };
    const HWND dialog = WinCreateDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, tag, nullptr);
    ASSERT_NE(dialog, 0u);
    WinSendDlgItemMsg(dialog, 11, EM_SETTEXTLIMIT, MPFROMSHORT(30), nullptr);
    WinSendDlgItemMsg(dialog, 11, EM_SETCODEPAGE, MPFROMLONG(Latin1), nullptr);
    driver.type(11, repeated("é", 20)).paste(11, " Übermütiger").then([&](HWND d) {
        EXPECT_EQ(HeadlessDriver::textOf(d, 11), repeated("é", 20));
        EXPECT_EQ(driver.beeps, (std::vector<Beep>{Alarm}));
    });
    driver.paste(11, " Über").click(DID_OK);
    EXPECT_EQ(WinProcessDlg(dialog), DID_OK);
    EXPECT_EQ(HeadlessDriver::textOf(dialog, 11), repeated("é", 20) + " Über");
    EXPECT_TRUE(driver.failures.empty());
    WinDestroyWindow(dialog);
}

} // namespace
