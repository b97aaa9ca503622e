// The screen's fields with a code page take and refuse the person's typing, pasting and input
// method commits as the model decides, and show the model's text again; texts that are not
// valid UTF-8 show their odd bytes escaped and keep them through an edit elsewhere.
#include "platform/qt/control_widgets.h"
#include "qt_test_support.h"
#include "support/repeated_text.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

namespace {
const char* const Dialogs = R"(
DIALOG "Tag", 100, 10, 20, 200, 100
BEGIN
  LTEXT "", 10, 5, 85, 190, 8
  ENTRYFIELD "", 11, 50, 70, 140, 8
  LISTBOX 14, 5, 20, 185, 40
  DEFPUSHBUTTON "OK", DID_OK, 150, 5, 40, 14
END
)";

constexpr ULONG Latin1 = 819;
constexpr ULONG ShiftJis = 943;
constexpr ULONG Utf8 = 1208;

// The text written out `times` times, as the screen shows it.
QString repeatedText(const char* text, int times) {
    return QString::fromStdString(repeated(text, times));
}

class CodePageFieldTest : public QtDriverTest {
protected:
    void SetUp() override {
        QtDriverTest::SetUp();
        dialog = showDialogOf(Dialogs, 100);
        ASSERT_NE(dialog, 0u);
        field = control<QLineEdit>(dialog, 11);
        ASSERT_NE(field, nullptr);
        field->setFocus();
    }
    // The title field of a tag: 30 bytes of the code page.
    void useCodePage(ULONG codePage) {
        WinSendDlgItemMsg(dialog, 11, EM_SETTEXTLIMIT, MPFROMSHORT(30), nullptr);
        WinSendDlgItemMsg(dialog, 11, EM_SETCODEPAGE, MPFROMLONG(codePage), nullptr);
    }
    std::string modelText() const {
        char buffer[256] = {};
        WinQueryDlgItemText(dialog, 11, sizeof buffer, buffer);
        return buffer;
    }
    // Keys as a keyboard sends them, one character each (QTest::keyClicks knows only Latin-1).
    void typeKeys(const QString& text) {
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(field, c.toLatin1());
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &release);
        }
    }
    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
    void commitFromInputMethod(const QString& text) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
    }

    HWND dialog = 0;
    QLineEdit* field = nullptr;
};

// 30 "é" fit a 30-byte field of ISO-8859-1; in UTF-8 only 15 do.
TEST_F(CodePageFieldTest, TypedLettersCountInBytesOfTheCodePage) {
    for (const auto& [codePage, kept] : {std::pair{Latin1, 30}, std::pair{Utf8, 15}}) {
        useCodePage(codePage);
        WinSetDlgItemText(dialog, 11, "");
        driver->flush();
        typeKeys(repeatedText("é", 30));
        deliverInput(dialog);
        EXPECT_EQ(QString::fromUtf8(modelText()), repeatedText("é", kept)) << codePage;
        EXPECT_EQ(field->text(), repeatedText("é", kept)) << codePage;
    }
}

TEST_F(CodePageFieldTest, ALetterOutsideTheCodePageIsRefusedAndTheFieldShowsTheModel) {
    useCodePage(Latin1);
    typeKeys("Caf");
    typeKeys("д");
    typeKeys("é");
    deliverInput(dialog);
    EXPECT_EQ(modelText(), "Café");
    EXPECT_EQ(field->text(), "Café");
}

TEST_F(CodePageFieldTest, APasteIsTakenWholeOrNotAtAll) {
    useCodePage(Latin1);
    typeKeys(repeatedText("é", 25));
    deliverInput(dialog);
    paste("123456"); // 31 bytes: refused
    deliverInput(dialog);
    EXPECT_EQ(QString::fromUtf8(modelText()), repeatedText("é", 25));
    EXPECT_EQ(field->text(), repeatedText("é", 25));
    paste("12345");
    deliverInput(dialog);
    EXPECT_EQ(QString::fromUtf8(modelText()), repeatedText("é", 25) + "12345");
    EXPECT_EQ(field->text(), repeatedText("é", 25) + "12345");
}

TEST_F(CodePageFieldTest, AnInputMethodsCommitIsTakenWholeOrNotAtAll) {
    useCodePage(Latin1);
    commitFromInputMethod("東京");
    deliverInput(dialog);
    EXPECT_EQ(modelText(), "");
    EXPECT_EQ(field->text(), "");
    useCodePage(ShiftJis);
    commitFromInputMethod("東京");
    deliverInput(dialog);
    EXPECT_EQ(modelText(), "東京"); // the model's text is UTF-8, whatever the code page
    EXPECT_EQ(field->text(), "東京");
}

// A text of the model that is not UTF-8 (ISO-8859-1 bytes of a file name) shows each odd byte
// escaped; an edit elsewhere keeps those bytes, and deleting one takes it whole.
TEST_F(CodePageFieldTest, BytesThatAreNotUtf8ShowEscapedAndSurviveAnEdit) {
    WinSetDlgItemText(dialog, 11,
                      "Caf\xE9 \xFC"
                      "ber");
    WinSetDlgItemText(dialog, 10, "Caf\xE9.mp3");
    driver->flush();
    EXPECT_EQ(field->text(), "Caf\\xE9 \\xFCber");
    EXPECT_EQ(control<QLabel>(dialog, 10)->text(), "Caf\\xE9.mp3");
    field->end(false);
    typeKeys("!");
    deliverInput(dialog);
    EXPECT_EQ(modelText(), "Caf\xE9 \xFC"
                           "ber!");
    field->setCursorPosition(10); // behind "\xFC"
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace); // then the space
    deliverInput(dialog);
    EXPECT_EQ(modelText(), "Caf\xE9"
                           "ber!");
    EXPECT_EQ(field->text(), "Caf\\xE9ber!");
}

TEST_F(CodePageFieldTest, ListItemsThatAreNotUtf8ShowEscapedAndUtf8AsItIs) {
    for (const char* item : {"/music/caf\xE9.mp3", "/music/\xC3\x86r\xC3\xB8sk\xC3\xB8"
                                                   "bing.mp3"})
        WinSendDlgItemMsg(dialog, 14, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_END)), MPFROMP(item));
    driver->flush();
    auto* list = control<QListView>(dialog, 14);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "/music/caf\\xE9.mp3");
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), "/music/Ærøskøbing.mp3");
}

} // namespace
