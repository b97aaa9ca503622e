// The export dialog (dialog 3) as a user works it: what it shows, its two refusals, and what
// every way of leaving it stores.
#include "batch_fixture.h"
#include "settings/app_settings.h"

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;
using Indexes = std::vector<LONG>;

// Each test scripts the user's steps on driver first; run then opens the window on the one tagged
// song and plays them. Checks on open controls therefore sit in then callbacks, while those on
// boxes, files and stored settings follow run.
class ExportDialogTest : public BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        song = tagged("a.mp3", {"Alpha", "Ann", "One", "2001", "", 17, 1});
    }
    // The bytes are copied while settings still lives, so the result does not depend on the
    // registry object.
    std::vector<BYTE> storedInclude() {
        auto settings = storedSettings();
        ULONG length = 0;
        const BYTE* block = settings->getBlock(SettingListInclude, &length);
        return std::vector<BYTE>(block, block + length);
    }
    std::string song;
};

TEST_F(ExportDialogTest, ShowsTheStoredChoices) {
    configure([](AppSettings& s) {
        // The first 13 bytes are the columns in list order, then come header and footer. Here
        // bytes 0, 7 and 12 select Title, Path and Channel mode, and byte 13 checks the header.
        BYTE include[ListIncludeLength] = {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0};
        s.setBlock(SettingListInclude, include, sizeof include);
        s.setFlag(SettingListOnlyTagged, 1);
    });
    driver.chooseMenu(mw::CmdExportList).then([&](HWND d) {
        EXPECT_EQ(HeadlessDriver::textOf(d, 0), "Export list");
        ControlView columns = HeadlessDriver::viewOf(d, export_dialog::IdColumns);
        EXPECT_EQ(columns.itemCount, 13);
        EXPECT_EQ(columns.selected, (Indexes{0, 7, 12}));
        EXPECT_EQ(HeadlessDriver::viewOf(d, export_dialog::IdHeader).checkState, 1);
        EXPECT_EQ(HeadlessDriver::viewOf(d, export_dialog::IdFooter).checkState, 0);
        // Not configured above, so this is the default.
        EXPECT_EQ(HeadlessDriver::viewOf(d, export_dialog::IdAutoSize).checkState, 1);
        EXPECT_EQ(HeadlessDriver::viewOf(d, export_dialog::IdOnlyTagged).checkState, 1);
        EXPECT_EQ(HeadlessDriver::textOf(d, export_dialog::IdFileName), listFile);
        ControlView name = HeadlessDriver::viewOf(d, export_dialog::IdFileName);
        EXPECT_EQ(name.textLimit, 260u);
        // The whole name is selected, so typing replaces it.
        EXPECT_EQ(name.selectionStart, 0);
        EXPECT_EQ(name.selectionEnd, LONG(listFile.size()));
    });
    driver.click(export_dialog::CmdCancel).close();
    run(song.c_str());
}

TEST_F(ExportDialogTest, TheColumnChoicesAreNamedInTheList) {
    driver.chooseMenu(mw::CmdExportList).then([&](HWND d) {
        HWND list = WinWindowFromID(d, export_dialog::IdColumns);
        Strings names;
        for (SHORT i = 0; i < 13; ++i) {
            // Emptied for each item, so that a query that fills in nothing gives "" and not the
            // name before it.
            char text[64] = "";
            WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
            names.emplace_back(text);
        }
        // The order matters beyond the display: an item's position is also its byte in the stored
        // include block.
        EXPECT_EQ(names, (Strings{"Title", "Playing time", "Artist", "Album", "Year", "Genre",
                                  "Comment", "Path", "MPEG version", "Layer", "Sample rate",
                                  "Bit rate", "Channel mode"}));
    });
    driver.click(export_dialog::CmdCancel).close();
    run(song.c_str());
}

// OK without a column, or with an empty name, is refused with an error box and the dialog
// stays open; nothing is written.
TEST_F(ExportDialogTest, RefusesNoColumnAndAnEmptyName) {
    driver.chooseMenu(mw::CmdExportList);
    // The defaults select the first eight columns, Title to Path, so this leaves none.
    for (LONG i = 0; i < 8; ++i)
        driver.deselect(export_dialog::IdColumns, i);
    driver.click(export_dialog::CmdOk).then([&](HWND d) {
        EXPECT_TRUE(isModalLoopRunning(d)) << "the dialog stays open";
    });
    // With Artist selected again the column check passes, and only the empty name is left to
    // refuse.
    driver.select(export_dialog::IdColumns, 2)
        .type(export_dialog::IdFileName, "")
        .click(export_dialog::CmdOk)
        .then([&](HWND d) { EXPECT_TRUE(isModalLoopRunning(d)); });
    // Cancel leaves the dialog, which is still open after both refusals; close then ends the main
    // window.
    driver.click(export_dialog::CmdCancel).close();
    run(song.c_str());
    EXPECT_EQ(boxTexts(), (Strings{"No columns: Choose at least one column for the list.",
                                   "List file: Enter the name of the list file."}));
    for (const ShownMessageBox& box : driver.messageBoxes)
        EXPECT_EQ(box.style, MB_OK | MB_ERROR | MB_MOVEABLE);
    EXPECT_FALSE(fs::exists(listFile));
}

// One way of leaving the dialog. It gets the driver so that it can script its own step, be it a
// click, a key or a close.
struct LeavingCase {
    const char* name;
    std::function<void(HeadlessDriver&)> leave;
};

class LeavingTheDialog : public ExportDialogTest,
                         public ::testing::WithParamInterface<LeavingCase> {};

// Cancel, Esc and the close button write nothing but store the choices; the name typed is
// not kept (only OK and Browse take a name).
TEST_P(LeavingTheDialog, StoresTheChoicesButNotTheTypedName) {
    // Every choice is changed from its default, so that a choice that was not stored shows up
    // below.
    driver.chooseMenu(mw::CmdExportList)
        .deselect(export_dialog::IdColumns, 0)
        .select(export_dialog::IdColumns, 11);
    driver.click(export_dialog::IdHeader)
        .click(export_dialog::IdFooter)
        .click(export_dialog::IdAutoSize)
        .click(export_dialog::IdOnlyTagged);
    driver.type(export_dialog::IdFileName, "/elsewhere/other.txt");
    GetParam().leave(driver);
    // This closes the main window. In the CloseButton case the close before it went to the dialog.
    driver.close();
    run(song.c_str());
    EXPECT_FALSE(fs::exists(listFile));
    // From the defaults, eight ones and seven zeros, Title (byte 0) went off, and Bit rate (byte
    // 11), header (13) and footer (14) went on.
    EXPECT_EQ(storedInclude(), (std::vector<BYTE>{0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1, 1}));
    auto settings = storedSettings();
    EXPECT_EQ(settings->getFlag(SettingListAutoSize), 0);
    EXPECT_EQ(settings->getFlag(SettingListOnlyTagged), 1);
    EXPECT_EQ(std::string(settings->getString(SettingListFile)), listFile);
}

// GoogleTest builds the test names from these, so they must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheDialog,
    ::testing::Values(LeavingCase{"Cancel",
                                  [](HeadlessDriver& d) { d.click(export_dialog::CmdCancel); }},
                      LeavingCase{"Escape", [](HeadlessDriver& d) { d.pressKey(VK_ESC); }},
                      LeavingCase{"CloseButton", [](HeadlessDriver& d) { d.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// An OK that was refused for an empty name still took that name: closing keeps it empty.
TEST_F(ExportDialogTest, OkReadsTheNameEvenWhenItRefuses) {
    // The columns keep their defaults, so the empty name is the only reason for the refusal.
    driver.chooseMenu(mw::CmdExportList)
        .type(export_dialog::IdFileName, "")
        .click(export_dialog::CmdOk)
        .click(export_dialog::CmdCancel);
    driver.close();
    run(song.c_str());
    // The registry is a temporary that lives to the end of this statement, long enough for the
    // text to be copied into the string.
    EXPECT_EQ(std::string(storedSettings()->getString(SettingListFile)), "");
}

TEST_F(ExportDialogTest, BrowseTakesTheChosenName) {
    std::string chosen = (root / "chosen.txt").string();
    // The answer is set up before the run, since the file dialog asks for it while the steps play.
    driver.pickFiles({chosen});
    // The chosen name must be in the entry field before OK, which reads the name from there.
    driver.chooseMenu(mw::CmdExportList).click(export_dialog::CmdBrowse).then([&](HWND d) {
        EXPECT_EQ(HeadlessDriver::textOf(d, export_dialog::IdFileName), chosen);
    });
    driver.click(export_dialog::CmdOk).close();
    run(song.c_str());
    ASSERT_EQ(driver.fileDialogs.size(), 1u);
    const FileDialogRequest& request = driver.fileDialogs[0];
    EXPECT_TRUE(request.saveAs);
    EXPECT_EQ(request.title, "Write the list to");
    // Browsing starts from the name in the dialog, here still the stored one.
    EXPECT_EQ(request.initialFile, listFile);
    EXPECT_TRUE(fs::exists(chosen));
    EXPECT_FALSE(fs::exists(listFile));
    EXPECT_EQ(std::string(storedSettings()->getString(SettingListFile)), chosen);
}

TEST_F(ExportDialogTest, ABrowseThatIsCancelledKeepsTheName) {
    driver.cancelFileDialog();
    driver.chooseMenu(mw::CmdExportList).click(export_dialog::CmdBrowse).then([&](HWND d) {
        EXPECT_EQ(HeadlessDriver::textOf(d, export_dialog::IdFileName), listFile);
    });
    // OK after the cancelled browse shows that the old name is still in use: the list is written
    // there.
    driver.click(export_dialog::CmdOk).close();
    run(song.c_str());
    EXPECT_TRUE(fs::exists(listFile));
}

TEST_F(ExportDialogTest, AnEmptyListHasNoExport) {
    // No menu command comes first, so the callback gets the main window and not a dialog.
    driver.then([&](HWND w) {
        EXPECT_FALSE(isEnabled(w, mw::CmdExportList));
        EXPECT_TRUE(menuItemHas(w, mw::CmdExportList, MIA_DISABLED));
    });
    driver.close();
    // Run without a path, so that the list stays empty.
    run();
}

} // namespace
