// Texts of a language module are UTF-8 and show as such whatever the locale: with LANG=C and
// LC_ALL=C (a system without any locale set up), an "Ü" of a module is an "Ü" in a window
// title, a static text, a menu item and a message box, never mojibake or "?".
#include "base/globals.h"
#include "base/resource_string.h"
#include "platform/dos/module.h"
#include "platform/qt/widgets.h"
#include "qt_test_support.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <clocale>
#include <cstdlib>

namespace {

// Before anything starts Qt: the locale of a system that has none set up.
[[maybe_unused]] const bool cLocale = [] {
    ::unsetenv("LANGUAGE");
    ::unsetenv("LC_CTYPE");
    ::setenv("LANG", "C", 1);
    ::setenv("LC_ALL", "C", 1);
    std::setlocale(LC_ALL, "C");
    return true;
}();

const char* const Module = R"(
STRINGTABLE
{
    1, "Überschreiben?"
}
DIALOG "Über Tarvo", 2, 10, 10, 200, 60
BEGIN
    LTEXT "Größe: Ü", 201, 6, 30, 150, 8
    DEFPUSHBUTTON "~Schließen", 1, 6, 6, 60, 14
END
MENU 2
BEGIN
    SUBMENU "~Datei", 100
    BEGIN
        MENUITEM "Ü~ber Tarvo...", 5
    END
END
)";

const QString Uuml = QString::fromUtf8("\xC3\x9C");

class CLocale : public QtDriverTest {};

TEST_F(CLocale, AnUmlautOfTheModuleShowsAsItselfEverywhere) {
    ASSERT_STREQ(std::getenv("LC_ALL"), "C");
    const HWND dialog = showDialogOf(Module, 2);
    ASSERT_NE(dialog, 0u);
    ASSERT_NE(WinLoadMenu(dialog, 0, 2), 0u);
    driver->flush();

    auto* frame = dynamic_cast<FrameWidget*>(widget(dialog));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), Uuml + QString::fromUtf8("ber Tarvo"));
    auto* label = control<QLabel>(dialog, 201);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                               "e: ") +
                                 Uuml);
    ASSERT_NE(frame->menuBar(), nullptr);
    QMenu* file = frame->menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->actions().value(0)->text(), Uuml + QString::fromUtf8("&ber Tarvo..."));

    QString boxText;
    QTimer::singleShot(0, [&boxText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxText = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    languageModuleHandle = 0;
    WinMessageBox(HWND_DESKTOP, dialog, ResourceString(1).text, "", 0, MB_OK);
    EXPECT_EQ(boxText, Uuml + QString::fromUtf8("berschreiben?"));
}

// The German module as built: the about box's title.
TEST_F(CLocale, TheGermanAboutBoxIsTitledWithItsUmlaut) {
    HMODULE german = 0;
    ASSERT_EQ(DosLoadModule(nullptr, 0, TARVO_BIN_DIR "/deutsch.dll", &german), NO_ERROR);
    const HWND about = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, german, 2, nullptr);
    ASSERT_NE(about, 0u);
    WinShowWindow(about, TRUE);
    driver->flush();
    EXPECT_EQ(widget(about)->windowTitle(), Uuml + QString::fromUtf8("ber Tarvo"));
    WinDestroyWindow(about);
    DosFreeModule(german);
}

} // namespace
