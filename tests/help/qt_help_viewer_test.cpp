// The help viewer of the screen driver, offscreen, with the help library of each language:
// opened on the general panel, a link followed, back again, a search, the index and the
// contents, one viewer per instance, and a viewer that stays usable while a modal dialog runs.
#include "platform/pm/help/help_manager.h"
#include "platform/qt/help_viewer.h"
#include "qt/qt_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

namespace {

// What a person sees of each library: the texts the steps look for.
struct HelpLanguage {
    const char* name;         // the library, NAME.hlp beside the executables
    const char* generalTitle; // panel 1000, the first of the contents
    const char* linkText;     // a link of panel 1000 to the file list, panel 1110
    const char* linkedTitle;  // the title of panel 1110
    const char* filterWord;   // in the titles of several panels
    const char* saveTagTitle; // panel 1203
};

const HelpLanguage Languages[] = {
    {"english", "General help", "file list", "File list", "tag", "Save tag"},
    {"deutsch", "Allgemeine Hilfe", "Dateiliste", "Dateiliste", "tag", "Tag speichern"},
};

std::string helpFile(const char* language) {
    return std::string(TARVO_BIN_DIR) + "/" + language + ".hlp";
}

const char* const Dialogs = R"(
DIALOG "Owner", 100, 10, 20, 200, 100
BEGIN
  ENTRYFIELD "", 12, 50, 80, 100, 8
  DEFPUSHBUTTON "OK", DID_OK, 150, 5, 40, 14
END
HELPTABLE 1000 { HELPITEM 100, 100, 1100 }
HELPSUBTABLE 100 { HELPSUBITEM 12, 1130 }
)";

class HelpViewerTest : public QtDriverTest {
protected:
    void SetUp() override { openHelp("english"); }

    void openHelp(const char* language) {
        QtDriverTest::SetUp();
        ASSERT_TRUE(useResources(Dialogs));
        library = helpFile(language);
        HELPINIT init;
        init.cb = HELPINIT_SIZE;
        init.phtHelpTable = helpTableFromId(1000);
        init.pszHelpWindowTitle = "Tarvo 2.52";
        init.pszHelpLibraryName = library.c_str();
        instance = WinCreateHelpInstance(1, &init);
        ASSERT_NE(instance, 0u) << init.ulReturnCode;
    }

    ULONG send(ULONG msg, ULONG mp1 = 0, ULONG mp2 = 0) {
        return LONGFROMMR(WinSendMsg(instance, msg, MPFROMLONG(mp1), MPFROMLONG(mp2)));
    }
    HelpViewer* viewer() const { return driver->helpViewerOf(instance); }
    template <class W> W* part(const char* name) const {
        return viewer() ? viewer()->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    QString pageText() const { return part<QTextBrowser>("page")->toPlainText(); }

    // Clicks, as the person does, into the middle of the first place the page shows `text`.
    void clickOnPageText(const QString& text) {
        QTextBrowser* page = part<QTextBrowser>("page");
        QTextCursor found = page->document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor middle(page->document());
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        const QRect place = page->cursorRect(middle);
        QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, place.center());
    }

    std::string library;
    HWND instance = 0;
};

// The steps a reader takes, in each language.
class HelpViewerLanguageTest : public HelpViewerTest,
                               public ::testing::WithParamInterface<HelpLanguage> {
protected:
    void SetUp() override { openHelp(GetParam().name); }
    static QString text(const char* utf8) { return QString::fromUtf8(utf8); }
};

INSTANTIATE_TEST_SUITE_P(Libraries, HelpViewerLanguageTest, ::testing::ValuesIn(Languages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_P(HelpViewerLanguageTest, OpensOnTheGeneralPanelFollowsALinkGoesBackAndSearches) {
    const HelpLanguage& language = GetParam();
    ASSERT_EQ(send(HM_DISPLAY_HELP, 1000, HM_RESOURCEID), 0u);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_TRUE(viewer()->isVisible());
    EXPECT_EQ(viewer()->windowTitle(), QStringLiteral("Tarvo 2.52"));
    EXPECT_TRUE(pageText().startsWith(text(language.generalTitle)));
    EXPECT_FALSE(part<QToolButton>("back")->isEnabled());

    clickOnPageText(text(language.linkText));
    EXPECT_EQ(viewer()->currentPanel(), 1110);
    EXPECT_TRUE(pageText().startsWith(text(language.linkedTitle)));
    ASSERT_TRUE(part<QToolButton>("back")->isEnabled());

    QTest::mouseClick(part<QToolButton>("back"), Qt::LeftButton);
    EXPECT_EQ(viewer()->currentPanel(), 1000);
    EXPECT_TRUE(part<QToolButton>("forward")->isEnabled());
    QTest::mouseClick(part<QToolButton>("forward"), Qt::LeftButton);
    EXPECT_EQ(viewer()->currentPanel(), 1110);

    QLineEdit* field = part<QLineEdit>("searchField");
    QTest::keyClicks(field, QStringLiteral("GENRE"));
    QTest::keyClick(field, Qt::Key_Return);
    QListWidget* results = part<QListWidget>("searchResults");
    ASSERT_GT(results->count(), 1);
    for (int row = 0; row < results->count(); ++row)
        EXPECT_FALSE(results->item(row)->text().isEmpty());
    // The first page found is shown with the word marked wherever it stands.
    EXPECT_TRUE(pageText().contains(QStringLiteral("genre"), Qt::CaseInsensitive));
    EXPECT_FALSE(part<QTextBrowser>("page")->extraSelections().isEmpty());

    QTest::keyClicks(field, QStringLiteral(" xylophone"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(results->count(), 0);
}

TEST_P(HelpViewerLanguageTest, OneViewerPerInstanceShowsTheIndexAndTheContents) {
    const HelpLanguage& language = GetParam();
    ASSERT_EQ(send(HM_HELP_INDEX), 0u);
    HelpViewer* first = viewer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(part<QTabWidget>("tabs")->currentIndex(), 1);
    // With nothing shown yet, the first page of the contents comes up beside the index.
    EXPECT_EQ(first->currentPanel(), 1000);

    QListWidget* index = part<QListWidget>("index");
    ASSERT_GT(index->count(), 20);
    for (int row = 1; row < index->count(); ++row)
        EXPECT_LE(
            index->item(row - 1)->text().compare(index->item(row)->text(), Qt::CaseInsensitive), 0);
    QTest::keyClicks(part<QLineEdit>("indexFilter"), text(language.filterWord));
    int shown = 0;
    for (int row = 0; row < index->count(); ++row) {
        if (!index->item(row)->isHidden()) {
            ++shown;
            EXPECT_TRUE(
                index->item(row)->text().contains(text(language.filterWord), Qt::CaseInsensitive));
        }
    }
    EXPECT_GT(shown, 2);
    QTest::keyClick(part<QLineEdit>("indexFilter"), Qt::Key_Return);
    EXPECT_NE(first->currentPanel(), 1000);

    ASSERT_EQ(send(HM_HELP_CONTENTS), 0u);
    EXPECT_EQ(viewer(), first);
    EXPECT_EQ(part<QTabWidget>("tabs")->currentIndex(), 0);
    QTreeWidget* contents = part<QTreeWidget>("contents");
    EXPECT_EQ(contents->topLevelItem(0)->text(0), text(language.generalTitle));
    ASSERT_EQ(send(HM_DISPLAY_HELP, 1203, HM_RESOURCEID), 0u);
    EXPECT_EQ(viewer(), first);
    EXPECT_EQ(contents->currentItem()->text(0), text(language.saveTagTitle));

    WinDestroyHelpInstance(instance);
    EXPECT_EQ(viewer(), nullptr);
}

// The viewer's labels are the texts the program gave, English where it gave none.
TEST_F(HelpViewerTest, ShowsTheLabelsItWasGivenAndEnglishForTheOthers) {
    const std::pair<ULONG, const char*> german[] = {
        {HVT_CONTENTS, "Inhalt"},
        {HVT_SEARCH, "Suche"},
        {HVT_BACK, "Zur\xC3\xBC"
                   "ck"},
        {HVT_KEYS, "Tasten"},
        {HVT_SEARCHHINT, "Gesuchte W\xC3\xB6rter"},
        {HVT_SEARCHBUTTON, "Suchen"},
        {HVT_PAGESFOUND, "%u Seiten gefunden."},
    };
    for (const auto& [which, text] : german)
        EXPECT_EQ(
            LONGFROMMR(WinSendMsg(instance, HM_SET_VIEWER_TEXT, MPFROMLONG(which), MPFROMP(text))),
            0u);
    ASSERT_EQ(send(HM_DISPLAY_HELP, 1000, HM_RESOURCEID), 0u);
    QTabWidget* tabs = part<QTabWidget>("tabs");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Inhalt"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Index"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Suche"));
    EXPECT_EQ(part<QToolButton>("back")->text(), QString::fromUtf8("Zur\xC3\xBC"
                                                                   "ck"));
    EXPECT_EQ(part<QToolButton>("forward")->text(), QStringLiteral("Forward"));
    EXPECT_EQ(part<QToolButton>("keys")->text(), QStringLiteral("Tasten"));
    EXPECT_EQ(part<QLineEdit>("searchField")->placeholderText(),
              QString::fromUtf8("Gesuchte W\xC3\xB6rter"));
    EXPECT_EQ(part<QLineEdit>("indexFilter")->placeholderText(),
              QStringLiteral("Type to filter the titles"));
    EXPECT_EQ(part<QPushButton>("searchButton")->text(), QStringLiteral("Suchen"));
    viewer()->search(QStringLiteral("genre"));
    const int found = part<QListWidget>("searchResults")->count();
    ASSERT_GT(found, 1);
    EXPECT_EQ(part<QLabel>("searchStatus")->text(),
              QStringLiteral("%1 Seiten gefunden.").arg(found));
    viewer()->search(QStringLiteral("xylophone"));
    EXPECT_EQ(part<QLabel>("searchStatus")->text(),
              QStringLiteral("No page holds all of these words."));
}

TEST_F(HelpViewerTest, F1InAFieldOnTheScreenShowsThePanelOfTheField) {
    HWND dialog = showDialog(100);
    ASSERT_TRUE(WinAssociateHelpInstance(instance, dialog));
    QWidget* field = widget(WinWindowFromID(dialog, 12));
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_F1);
    deliverInput(dialog);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->currentPanel(), 1130);
    EXPECT_TRUE(viewer()->isVisible());
}

// Qt lets the person reach only the modal window and what belongs to it; the viewer of a help
// asked for inside a modal dialog must still take clicks that come from the window system.
TEST_F(HelpViewerTest, StaysUsableWhileAModalDialogRuns) {
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, recordingDialogProc, 0, 100, nullptr);
    ASSERT_TRUE(WinAssociateHelpInstance(instance, dialog));
    bool followed = false;
    QTimer::singleShot(0, [&] {
        driver->post(dialog, [&] {
            send(HM_DISPLAY_HELP, 1000, HM_RESOURCEID);
            send(HM_DISPLAY_HELP, 1001, HM_RESOURCEID);
        });
        QTimer::singleShot(50, [&] {
            QToolButton* back = part<QToolButton>("back");
            QWindow* window = viewer()->windowHandle();
            QTest::mouseClick(window, Qt::LeftButton, {},
                              back->mapTo(viewer(), back->rect().center()));
            followed = viewer()->currentPanel() == 1000;
            driver->post(dialog, [dialog] { WinDismissDlg(dialog, DID_OK); });
        });
    });
    EXPECT_EQ(WinProcessDlg(dialog), DID_OK);
    EXPECT_TRUE(followed);
    // Help asked for after the dialog has gone (it crashed on the dialog's widget before).
    WinDestroyWindow(dialog);
    EXPECT_EQ(send(HM_DISPLAY_HELP, 1001, HM_RESOURCEID), 0u);
    EXPECT_EQ(viewer()->currentPanel(), 1001);
}
