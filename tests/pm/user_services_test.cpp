// What the user sees outside dialogs: message boxes, the file dialog, pointers, icons and
// beeps, as the headless driver records them.
#include "platform/pm/templates.h"
#include "pm_test_support.h"

#include <cstring>

namespace {
// Each test queues answers on the fixture's driver, makes the Win call, then checks both what the
// call returned and what the driver recorded. The answers have to be queued first, since a
// question with no answer waiting is reported through driver.fail. The file dialog tests share
// openDialog, which builds the record that carries the request in and the result out. The screen
// text test uses no fixture and leans on WinTerminate to clear up.
class ServicesTest : public PmTest {};
} // namespace

TEST_F(ServicesTest, MessageBoxesKeepTheirStyleBitsAndAnswer) {
    EXPECT_EQ(MB_OK | MB_ERROR | MB_MOVEABLE, 0x4040u);
    EXPECT_EQ(MB_OK | MB_INFORMATION | MB_MOVEABLE, 0x4030u);
    driver.answerNextMessageBox(MBID_CANCEL);
    ULONG style = MB_OKCANCEL | MB_QUERY | MB_DEFBUTTON2 | MB_MOVEABLE;
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "Apply to all?", "Confirm", 0, style), MBID_CANCEL);
    // Nothing is queued for this box: one with only an OK button answers itself, unlike the
    // MB_YESNO box of the next test. The raw 0x4030 is the information style checked above.
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "Done", "Info", 0, 0x4030), MBID_OK);
    ASSERT_EQ(driver.messageBoxes.size(), 2u);
    // The style packs three groups into one number, so each is masked out before it is compared.
    EXPECT_EQ(driver.messageBoxes[0].style & MB_BUTTONS, MB_OKCANCEL);
    EXPECT_EQ(driver.messageBoxes[0].style & MB_ICONS, MB_QUERY);
    EXPECT_EQ(driver.messageBoxes[0].style & MB_DEFBUTTONS, MB_DEFBUTTON2);
    EXPECT_EQ(driver.messageBoxes[1].caption, "Info");
}

TEST_F(ServicesTest, AQuestionWithNothingScriptedFails) {
    std::vector<std::string> reasons;
    driver.fail = [&reasons](const std::string& reason) { reasons.push_back(reason); };
    // The fallback answer is MBID_CANCEL even though a Yes/No box has no such button.
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "Sure?", "Q", 0, MB_YESNO), MBID_CANCEL);
    EXPECT_EQ(reasons.size(), 1u);
}

namespace {
FILEDLG openDialog(ULONG flags) {
    FILEDLG d;
    // Zeroing gives every field a test leaves alone a known value: no file list, a count of 0, no
    // template id.
    std::memset(&d, 0, sizeof d);
    d.cbSize = sizeof d;
    d.fl = flags;
    d.pszTitle = const_cast<char*>("Add files");
    // Static because the record keeps a pointer to this array after the function returns. The null
    // entry ends the list.
    static PCSZ types[] = {"MP3", "MP3 audio stream", nullptr};
    d.papszITypeList = types;
    // On the way in this is the starting name or pattern; a successful pick overwrites it.
    std::strcpy(d.szFullFile, "*.mp3");
    return d;
}
} // namespace

TEST_F(ServicesTest, FileDialogMultipleSelectionListsEveryFile) {
    driver.pickFiles({"/music/a.mp3", "/music/b.mp3"});
    FILEDLG d = openDialog(FDS_CENTER | FDS_OPEN_DIALOG | FDS_MULTIPLESEL);
    // A nonzero result only says that the dialog ran; lReturn tells OK from Cancel.
    ASSERT_NE(WinFileDlg(HWND_DESKTOP, 0, &d), 0u);
    EXPECT_EQ(d.lReturn, LONG(DID_OK));
    ASSERT_EQ(d.ulFQFCount, 2u);
    EXPECT_STREQ(d.papszFQFilename[0], "/music/a.mp3");
    EXPECT_STREQ(d.papszFQFilename[1], "/music/b.mp3");
    EXPECT_STREQ(d.szFullFile, "/music/a.mp3");
    // The list belongs to the caller after the call, so it is freed once its last name has been
    // read.
    WinFreeFileDlgList(d.papszFQFilename);
    ASSERT_EQ(driver.fileDialogs.size(), 1u);
    const FileDialogRequest& asked = driver.fileDialogs[0];
    EXPECT_FALSE(asked.saveAs);
    EXPECT_TRUE(asked.multiple);
    EXPECT_EQ(asked.title, "Add files");
    EXPECT_EQ(asked.initialFile, "*.mp3");
    EXPECT_EQ(asked.types, (std::vector<std::string>{"MP3", "MP3 audio stream"}));
}

TEST_F(ServicesTest, FileDialogSingleSelectionAndCancel) {
    // Both paths form one answer, and the cancel below is the answer to the second dialog. Without
    // FDS_MULTIPLESEL only the first path is used, the count is 1 and there is no list to free.
    driver.pickFiles({"/tmp/list.txt", "/tmp/other.txt"});
    driver.cancelFileDialog();
    FILEDLG d = openDialog(FDS_SAVEAS_DIALOG);
    ASSERT_NE(WinFileDlg(HWND_DESKTOP, 0, &d), 0u);
    EXPECT_EQ(d.lReturn, LONG(DID_OK));
    EXPECT_EQ(d.ulFQFCount, 1u);
    EXPECT_EQ(d.papszFQFilename, nullptr);
    EXPECT_STREQ(d.szFullFile, "/tmp/list.txt");
    EXPECT_TRUE(driver.fileDialogs[0].saveAs);
    FILEDLG again = openDialog(FDS_SAVEAS_DIALOG);
    ASSERT_NE(WinFileDlg(HWND_DESKTOP, 0, &again), 0u);
    EXPECT_EQ(again.lReturn, LONG(DID_CANCEL));
    // Cancelling leaves the name as the caller set it.
    EXPECT_STREQ(again.szFullFile, "*.mp3");
}

// A path of 260 bytes or more does not fit szFullFile; it is left out, not cut short.
TEST_F(ServicesTest, FileDialogLeavesOutPathsTooLongForTheRecord) {
    // The slash makes this CCHMAXPATH + 1 characters, too long even before the terminating null.
    std::string tooLong = "/" + std::string(CCHMAXPATH, 'x');
    driver.pickFiles({tooLong, "/ok.mp3"});
    FILEDLG d = openDialog(FDS_OPEN_DIALOG | FDS_MULTIPLESEL);
    WinFileDlg(HWND_DESKTOP, 0, &d);
    ASSERT_EQ(d.ulFQFCount, 1u);
    EXPECT_STREQ(d.papszFQFilename[0], "/ok.mp3");
    WinFreeFileDlgList(d.papszFQFilename);
}

TEST_F(ServicesTest, FileDialogRefusesABadRecordOrAMissingCustomTemplate) {
    FILEDLG d = openDialog(FDS_OPEN_DIALOG);
    d.cbSize = 4;
    EXPECT_EQ(WinFileDlg(HWND_DESKTOP, 0, &d), 0u);
    // Built afresh so that cbSize is right again and only the absent template can cause the
    // refusal.
    d = openDialog(FDS_OPEN_DIALOG | FDS_CUSTOM);
    d.usDlgId = 10000;
    // The script compiles but holds no dialog 10000.
    ASSERT_TRUE(useResources("STRINGTABLE { 1, \"x\" }"));
    EXPECT_EQ(WinFileDlg(HWND_DESKTOP, 0, &d), 0u);
    // Both refusals come before the driver is asked anything.
    EXPECT_TRUE(driver.fileDialogs.empty());
}

TEST_F(ServicesTest, CustomFileDialogPassesItsTemplateToTheDriver) {
    ASSERT_TRUE(
        useResources("DIALOG \"Pick\", 10000, 0, 0, 9, 9 { PUSHBUTTON \"Take\", 1, 0, 0, 1, 1 }"));
    const DialogTemplate* seen = nullptr;
    // A local struct cannot capture the test's variables, so it writes through a pointer to the
    // outer one. Only whether a template arrived is checked; it is not read after the call.
    struct Peek : HeadlessDriver {
        const DialogTemplate** seen;
        FileDialogAnswer fileDialog(const FileDialogRequest& r) override {
            *seen = r.custom;
            return {true, {"/a.mp3"}};
        }
    } peek;
    peek.seen = &seen;
    setCurrentDriver(&peek);
    FILEDLG d = openDialog(FDS_OPEN_DIALOG | FDS_CUSTOM);
    d.usDlgId = 10000;
    EXPECT_NE(WinFileDlg(HWND_DESKTOP, 0, &d), 0u);
    EXPECT_NE(seen, nullptr);
    // The fixture's driver goes back in before peek leaves scope, or the current driver would be a
    // dead object.
    setCurrentDriver(&driver);
}

TEST_F(ServicesTest, TheWaitPointerIsShownAndPutBack) {
    HPOINTER old = WinQueryPointer(HWND_DESKTOP);
    EXPECT_EQ(old, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    HPOINTER wait = WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE);
    ASSERT_NE(wait, 0u);
    WinSetPointer(HWND_DESKTOP, wait);
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), wait);
    WinSetPointer(HWND_DESKTOP, old);
    // Only the two sets are recorded, not the queries.
    EXPECT_EQ(driver.pointers, (std::vector<HPOINTER>{wait, old}));
    EXPECT_FALSE(WinSetPointer(HWND_DESKTOP, 0x777));
}

TEST_F(ServicesTest, LoadedPointersBecomeTheFramesIcon) {
    ASSERT_TRUE(useResources("POINTER 1 { \"0F\" \".9\" }"));
    HPOINTER icon = WinLoadPointer(HWND_DESKTOP, 0, 1);
    ASSERT_NE(icon, 0u);
    EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, 0, 2), 0u);
    RgbaImage image;
    ASSERT_TRUE(pointerImageOf(icon, image));
    // Pixels follow the script row by row: 0 is opaque black, F opaque white, the dot fully
    // transparent (0), and 9 the colour 0xFF5555FF.
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFF000000, 0xFFFFFFFF, 0, 0xFF5555FF}));
    HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", 0, 0, 0, 9, 9, 0, HWND_TOP, 1, nullptr,
                                 nullptr);
    WinSendMsg(frame, WM_SETICON, MPFROMLONG(icon), nullptr);
    EXPECT_EQ(windowIcon(frame), icon);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(frame, WM_QUERYICON, nullptr, nullptr)), icon);
}

TEST_F(ServicesTest, TitlesOfTopLevelWindowsAreRecorded) {
    HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Tarvo 2.52", 0, 0, 0, 9, 9, 0, HWND_TOP,
                                 1, nullptr, nullptr);
    WinSetWindowText(frame, "Loading /music");
    WinSetWindowText(frame, "Tarvo 2.52");
    // The title given at creation is not in the list; only the two later changes are.
    EXPECT_EQ(driver.titles, (std::vector<std::string>{"Loading /music", "Tarvo 2.52"}));
}

TEST_F(ServicesTest, BeepsAreRecordedAndTakeTheirTime) {
    driver.beep(1000, 100);
    driver.beep(2000, 150);
    EXPECT_EQ(driver.beeps, (std::vector<Beep>{{1000, 100}, {2000, 150}}));
    // The driver's clock moves on by each beep's length: 100 + 150 = 250.
    EXPECT_EQ(driver.currentTime(), 250u);
}

TEST_F(ServicesTest, AFileDialogWithNothingScriptedFailsAndCancels) {
    std::vector<std::string> reasons;
    driver.fail = [&reasons](const std::string& reason) { reasons.push_back(reason); };
    FILEDLG d = openDialog(FDS_OPEN_DIALOG);
    ASSERT_NE(WinFileDlg(HWND_DESKTOP, 0, &d), 0u);
    EXPECT_EQ(d.lReturn, LONG(DID_CANCEL));
    ASSERT_EQ(reasons.size(), 1u);
    // The reason carries the dialog's title, which tells a failing script which dialog had no
    // answer.
    EXPECT_NE(reasons[0].find("Add files"), std::string::npos);
}

// The screen's own texts are the program's once given, English before and after (an empty
// text, WinTerminate), and only the kinds it has take a text.
TEST(ScreenTexts, AreTheProgramsUntilTheRunEnds) {
    EXPECT_EQ(screenText(STX_COLOURITEM), "~Colour...");
    EXPECT_EQ(screenText(STX_FONTITEM), "~Font...");
    EXPECT_TRUE(WinSetScreenText(STX_COLOURITEM, "~Farbe..."));
    EXPECT_TRUE(WinSetScreenText(STX_FONTITEM, "~Schrift..."));
    EXPECT_EQ(screenText(STX_COLOURITEM), "~Farbe...");
    EXPECT_EQ(screenText(STX_FONTITEM), "~Schrift...");
    EXPECT_TRUE(WinSetScreenText(STX_FONTITEM, ""));
    EXPECT_EQ(screenText(STX_FONTITEM), "~Font...") << "empty: English again";
    // STX_COUNT is not a kind of text: setting it is refused and reading it gives an empty string.
    EXPECT_FALSE(WinSetScreenText(STX_COUNT, "Nothing"));
    EXPECT_EQ(screenText(STX_COUNT), "");
    WinTerminate(0);
    // The colour text was still the German one until WinTerminate, so this shows the reset; the
    // font text had already gone back above.
    EXPECT_EQ(screenText(STX_COLOURITEM), "~Colour...") << "nothing of a run is left for the next";
}
