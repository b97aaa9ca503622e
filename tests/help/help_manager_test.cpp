// The help manager on the headless driver: creating an instance, the HM_ messages, and help
// asked in a dialog (F1 on a control, a help push button, a dialog without an entry of its own),
// written as what the user does and which panel the viewer is asked for.
#include "help_compiler.h"
#include "pm/pm_test_support.h"
#include "support/temp_dir.h"

namespace {

// Panel 5000 is the dialog's, 5011 that of its field 11, 5100 the keys.
const char* const HelpSource = R"(
@panel 5000 1 The dialog
About the dialog.
@panel 5011 2 The title field
About the field.
@panel 5100 1 Keys
The keys.
)";

// Dialog 100 with fields 11 and 12, OK, and a help button; dialog 200 has no help table entry.
const char* const Resources = R"(
DIALOG "Test", 100, 10, 10, 200, 100
BEGIN
    ENTRYFIELD "", 11, 10, 70, 100, 12
    ENTRYFIELD "", 12, 10, 50, 100, 12
    DEFPUSHBUTTON "OK", DID_OK, 10, 10, 40, 14
    PUSHBUTTON "Help", 29, 60, 10, 40, 14, BS_HELP
END
DIALOG "Inner", 200, 20, 20, 100, 60
BEGIN
    ENTRYFIELD "", 11, 10, 30, 60, 12
    DEFPUSHBUTTON "OK", DID_OK, 10, 10, 40, 14
END
HELPTABLE 1000
BEGIN
    HELPITEM 100, 100, 5000
END
HELPSUBTABLE 100
BEGIN
    HELPSUBITEM 11, 5011
END
)";

// Fixture that gives each test its own freshly compiled library file and resources. A fatal
// failure in SetUp keeps the test body from running, so the tests can rely on both being there.
class HelpManagerTest : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        ASSERT_TRUE(useResources(Resources));
        HelpCompileResult help = compileHelp({"test.help", HelpSource}, std::nullopt);
        ASSERT_TRUE(help.ok) << help.error;
        // The compiled library is binary. Building the string from an iterator range keeps any
        // zero bytes, which a C string would cut off.
        writeFile(libraryPath(), std::string(help.library.begin(), help.library.end()));
    }

    std::string libraryPath() const { return dir.file("test.hlp"); }

    // The record is given a bare character pointer, while callers pass temporaries such as the
    // result of libraryPath(). The text is therefore kept in the member libraryName, which
    // outlives the call. A second call overwrites that member, so use only the record of the
    // latest call.
    HELPINIT init(const std::string& library, ULONG table = helpTableFromId(1000)) {
        libraryName = library;
        return helpInitFor(libraryName.c_str(), table, 0, "Test help");
    }

    // Checks with EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a handle. On failure the test is marked as failed and goes on with the
    // handle 0.
    HWND createInstance() {
        HELPINIT record = init(libraryPath());
        HWND instance = WinCreateHelpInstance(1, &record);
        EXPECT_NE(instance, 0u);
        EXPECT_EQ(record.ulReturnCode, 0u);
        return instance;
    }

    // The panels the viewer was asked to show, in order (0 for the index and the contents).
    std::vector<USHORT> panelsShown() const {
        std::vector<USHORT> panels;
        for (const HelpRequest& request : driver.helpRequests)
            panels.push_back(request.panel);
        return panels;
    }

    TempDir dir;
    std::string libraryName;
};

// Answers HM_QUERY_KEYS_HELP with the panel in its window word, as a main window does.
MRESULT keysAnsweringProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The answer is read from the window word at each query, so a test can change it with
    // WinSetWindowUShort while the dialog exists.
    if (msg == HM_QUERY_KEYS_HELP)
        return MRFROMSHORT(WinQueryWindowUShort(dialog, QWS_USER));
    return WinDefDlgProc(dialog, msg, mp1, mp2);
}

} // namespace

// The name has two uses: it becomes the suffix of the test's name and it selects the fault in the
// test body. A new name needs a branch there, or the record stays valid and creation succeeds.
// Google Test accepts only letters, digits and underscores in it.
struct CreateFailure {
    const char* name;
    ULONG code;
};

// WithParamInterface adds the parameter to a fixture that already has a test base class;
// TestWithParam would bring in a second one.
class HelpInstanceFails : public HelpManagerTest,
                          public ::testing::WithParamInterface<CreateFailure> {};

TEST_P(HelpInstanceFails, WithItsReturnCodeAndNoWindow) {
    const std::string which = GetParam().name;
    // Start from a record that would succeed, then spoil one thing, so that the return code can
    // only come from that fault.
    HELPINIT record = init(libraryPath());
    if (which == "missingLibrary") {
        record = init(dir.file("missing.hlp"));
    } else if (which == "damagedLibrary") {
        // This file exists and can be opened, so the content alone is at fault. That separates
        // HMERR_BAD_LIB_FILE from the HMERR_OPEN_LIB_FILE of the missing file.
        writeFile(dir.file("damaged.hlp"), "TARVOHLP but not a library");
        record = init(dir.file("damaged.hlp"));
    } else if (which == "missingHelpTable") {
        // A well-formed table id, but the resources only hold HELPTABLE 1000.
        record.phtHelpTable = helpTableFromId(1001);
    } else if (which == "tableNotAResourceId") {
        // The bare number has not gone through helpTableFromId, so it does not count as a resource
        // id even though a table 1000 exists.
        record.phtHelpTable = 1000;
    } else if (which == "shortRecord") {
        record.cb = 40;
    } else if (which == "noLibraryName") {
        record.pszHelpLibraryName = nullptr;
    }
    EXPECT_EQ(WinCreateHelpInstance(1, &record), 0u);
    EXPECT_EQ(record.ulReturnCode, GetParam().code);
    // As the program does next: associating the missing instance fails as well.
    HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, recordingDialogProc, 0, 100, nullptr);
    // The 0 stands for the handle that the failed creation returned.
    EXPECT_FALSE(WinAssociateHelpInstance(0, dialog));
}

INSTANTIATE_TEST_SUITE_P(Inits, HelpInstanceFails,
                         ::testing::Values(CreateFailure{"missingLibrary", HMERR_OPEN_LIB_FILE},
                                           CreateFailure{"damagedLibrary", HMERR_BAD_LIB_FILE},
                                           CreateFailure{"missingHelpTable", HMERR_LOAD_HELP_TABLE},
                                           CreateFailure{"tableNotAResourceId",
                                                         HMERR_LOAD_HELP_TABLE},
                                           CreateFailure{"shortRecord", HMERR_INVALID_INIT},
                                           CreateFailure{"noLibraryName", HMERR_INVALID_INIT}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sends seven messages, of which three are refused, and then compares the requests that reached
// the driver. A refused message must return its HMERR_ code and leave no request behind.
TEST_F(HelpManagerTest, HelpMessagesAskForTheViewer) {
    HWND instance = createInstance();
    HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, keysAnsweringProc, 0, 100, nullptr);
    ASSERT_TRUE(WinAssociateHelpInstance(instance, dialog));
    EXPECT_EQ(WinQueryHelpInstance(dialog), instance);

    // Returns the message result as a number: 0 when the help was shown, otherwise an HMERR_ code.
    auto send = [&](ULONG msg, ULONG mp1 = 0, ULONG mp2 = 0) {
        return LONGFROMMR(WinSendMsg(instance, msg, MPFROMLONG(mp1), MPFROMLONG(mp2)));
    };
    EXPECT_EQ(send(HM_DISPLAY_HELP, 5000, HM_RESOURCEID), 0u);
    EXPECT_EQ(send(HM_DISPLAY_HELP, 4999, HM_RESOURCEID), HMERR_PANEL_NOT_FOUND);
    // Panel 5000 exists; it is the second parameter, which is not HM_RESOURCEID, that gets the
    // message refused.
    EXPECT_EQ(send(HM_DISPLAY_HELP, 5000, 1), HMERR_INVALID_QUERY);
    EXPECT_EQ(send(HM_HELP_INDEX), 0u);
    EXPECT_EQ(send(HM_HELP_CONTENTS), 0u);
    // No keys help while the window answers HM_QUERY_KEYS_HELP with 0; then its keys panel.
    EXPECT_EQ(send(HM_KEYS_HELP), HMERR_NO_KEYS_HELP);
    WinSetWindowUShort(dialog, QWS_USER, 5100);
    EXPECT_EQ(send(HM_KEYS_HELP), 0u);

    // Panel 5000, the index, the contents and the keys panel make four. The unknown panel, the
    // wrong mode and the first HM_KEYS_HELP added nothing.
    ASSERT_EQ(driver.helpRequests.size(), 4u);
    const HelpRequest& first = driver.helpRequests[0];
    EXPECT_EQ(first.instance, instance);
    EXPECT_EQ(first.title, "Test help");
    EXPECT_EQ(first.view, HelpView::panel);
    EXPECT_EQ(first.panel, 5000);
    // The messages went to the instance and named no window; the dialog comes from the
    // association.
    EXPECT_EQ(first.requester, dialog);
    // This request was made while the dialog's window word was still 0. The last one, made after
    // the word became 5100, carries 5100 here.
    EXPECT_EQ(first.keysPanel, 0);
    ASSERT_NE(first.library, nullptr);
    EXPECT_EQ(first.library->panels.size(), 3u);
    EXPECT_EQ(driver.helpRequests[1].view, HelpView::index);
    EXPECT_EQ(driver.helpRequests[2].view, HelpView::contents);
    EXPECT_EQ(driver.helpRequests[3].view, HelpView::panel);
    EXPECT_EQ(driver.helpRequests[3].panel, 5100);
    EXPECT_EQ(driver.helpRequests[3].keysPanel, 5100);

    // Destroying the instance closes its viewer and ends the dialog's association. A second call
    // on the same handle fails, and so does a call on a window that is no help instance.
    EXPECT_TRUE(WinDestroyHelpInstance(instance));
    EXPECT_EQ(driver.helpViewersClosed, std::vector<HWND>{instance});
    EXPECT_EQ(WinQueryHelpInstance(dialog), 0u);
    EXPECT_FALSE(WinDestroyHelpInstance(instance));
    EXPECT_FALSE(WinDestroyHelpInstance(dialog));
}

// The viewer's own texts come from the program, in its language; English where none came.
TEST_F(HelpManagerTest, TheViewerTakesItsOwnTextsFromTheProgram) {
    HWND instance = createInstance();
    auto setText = [&](ULONG which, PCSZ text) {
        return LONGFROMMR(
            WinSendMsg(instance, HM_SET_VIEWER_TEXT, MPFROMLONG(which), MPFROMP(text)));
    };
    EXPECT_EQ(setText(HVT_CONTENTS, "Inhalt"), 0u);
    // The literal is split because a hex escape takes in every hex digit that follows: the "c" of
    // "ck" would otherwise become part of \xBC.
    EXPECT_EQ(setText(HVT_BACK, "Zur\xC3\xBC"
                                "ck"),
              0u);
    EXPECT_EQ(setText(HVT_PAGESFOUND, "%u Seiten gefunden."), 0u);
    EXPECT_EQ(setText(HVT_FORWARD, "Vor"), 0u);
    EXPECT_EQ(setText(HVT_FORWARD, ""), 0u) << "empty: English again";
    EXPECT_EQ(setText(HVT_COUNT, "Nothing"), HMERR_INVALID_QUERY);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(5000),
                                    MPFROMSHORT(HM_RESOURCEID))),
              0u);
    // Setting texts asks for no viewer, so the only request is the one for panel 5000, and it
    // carries the texts set before it.
    ASSERT_EQ(driver.helpRequests.size(), 1u);
    const HelpViewerTexts& texts = driver.helpRequests[0].texts;
    EXPECT_EQ(texts.text(HVT_CONTENTS), "Inhalt");
    EXPECT_EQ(texts.text(HVT_BACK), "Zur\xC3\xBC"
                                    "ck");
    EXPECT_EQ(texts.text(HVT_FORWARD), "Forward");
    EXPECT_EQ(texts.text(HVT_INDEX), "Index");
    EXPECT_EQ(texts.text(HVT_KEYS), "Keys");
    // Only the text for several pages was replaced. The results for 1 and 0 have sentences of
    // their own, which were not set and so stay English.
    EXPECT_EQ(texts.foundText(12), "12 Seiten gefunden.");
    EXPECT_EQ(texts.foundText(1), "1 page found.");
    EXPECT_EQ(texts.foundText(0), "No page holds all of these words.");
}

// The number goes where "%u" stands, once; nothing else of a text is read as a format.
TEST(HelpViewerTexts, TheNumberOfPagesFoundTakesThePlaceOfTheFirstPercentU) {
    // A null text keeps the English one. In the fourth case a printf-style call would look for
    // arguments that do not exist; here the first %u becomes 12 and the rest stays as written,
    // even the doubled percent sign.
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {nullptr, "12 pages found."},     {"%u Seiten gefunden.", "12 Seiten gefunden."},
        {"Gefunden: %u", "Gefunden: 12"}, {"%u of %u, %s %n %%", "12 of %u, %s %n %%"},
        {"Pages found.", "Pages found."},
    };
    for (const auto& c : cases) {
        HelpViewerTexts texts;
        EXPECT_TRUE(texts.set(HVT_PAGESFOUND, c.given));
        EXPECT_EQ(texts.foundText(12), c.shown);
    }
    HelpViewerTexts texts;
    // HVT_COUNT names no text: setting it is refused, and reading it gives an empty string.
    EXPECT_FALSE(texts.set(HVT_COUNT, "x"));
    EXPECT_EQ(texts.text(HVT_COUNT), "");
    EXPECT_EQ(texts.text(HVT_SEARCHPROMPT), "Type the words to find, then press Enter.");
}

TEST_F(HelpManagerTest, AssociationNeedsAnInstanceAndAWindow) {
    HWND instance = createInstance();
    HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, recordingDialogProc, 0, 100, nullptr);
    EXPECT_FALSE(WinAssociateHelpInstance(0, dialog));
    // The dialog is a real window but not a help instance, so it cannot serve as one.
    EXPECT_FALSE(WinAssociateHelpInstance(dialog, dialog));
    EXPECT_FALSE(WinAssociateHelpInstance(instance, 0));
    EXPECT_EQ(WinQueryHelpInstance(dialog), 0u);
    // A second instance takes the window over.
    HWND other = createInstance();
    EXPECT_TRUE(WinAssociateHelpInstance(instance, dialog));
    EXPECT_TRUE(WinAssociateHelpInstance(other, dialog));
    EXPECT_EQ(WinQueryHelpInstance(dialog), other);
}

TEST_F(HelpManagerTest, F1ShowsThePanelOfTheFocusedControlElseOfTheDialog) {
    HWND instance = createInstance();
    HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, recordingDialogProc, 0, 100, nullptr);
    WinAssociateHelpInstance(instance, dialog);
    // The steps are queued here and carried out while WinProcessDlg runs the dialog. The last one
    // has to dismiss the dialog, since WinProcessDlg returns only then.
    driver.then([](HWND d) { inputFocus(WinWindowFromID(d, 11)); })
        .pressKey(VK_F1)
        .then([](HWND d) { inputFocus(WinWindowFromID(d, 12)); })
        .pressKey(VK_F1)
        .pressKey(VK_F1, KC_SHIFT) // not help
        .click(DID_OK);
    EXPECT_EQ(WinProcessDlg(dialog), DID_OK);
    // Field 11 has a HELPSUBITEM with panel 5011. Field 12 has none, so the dialog's own panel
    // 5000 from its HELPITEM is shown. Shift+F1 adds no third entry.
    EXPECT_EQ(panelsShown(), (std::vector<USHORT>{5011, 5000}));
    EXPECT_EQ(driver.helpRequests.back().requester, dialog);
}

TEST_F(HelpManagerTest, HelpButtonShowsThePanelOfItsDialogAndDismissesNothing) {
    HWND instance = createInstance();
    HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, recordingDialogProc, 0, 100, nullptr);
    WinAssociateHelpInstance(instance, dialog);
    dialogLog.watch({WM_COMMAND, WM_HELP});
    // Field 11 has a panel of its own, 5011. Getting 5000 instead shows that the field focused
    // before the click does not decide.
    driver.then([](HWND d) { inputFocus(WinWindowFromID(d, 11)); })
        .click(29)
        .then([](HWND d) { EXPECT_TRUE(isModalLoopRunning(d)); })
        .click(DID_OK);
    EXPECT_EQ(WinProcessDlg(dialog), DID_OK);
    EXPECT_EQ(panelsShown(), (std::vector<USHORT>{5000}));
    // The button sends WM_HELP in place of WM_COMMAND, so the only command logged is that of OK.
    // The second parameter holds the source in its low word and, in its high word, 1 for a click
    // with the mouse.
    EXPECT_TRUE(sameSequence(
        dialogLog.messages, {{dialog, WM_HELP, 29, ULONG(CMDSRC_PUSHBUTTON) | (1u << 16)},
                             {dialog, WM_COMMAND, DID_OK, ULONG(CMDSRC_PUSHBUTTON) | (1u << 16)}}));
}

TEST_F(HelpManagerTest, DialogWithoutEntryGetsThePanelOfItsOwner) {
    HWND instance = createInstance();
    HWND outer = WinLoadDlg(HWND_DESKTOP, 0, recordingDialogProc, 0, 100, nullptr);
    WinAssociateHelpInstance(instance, outer);
    HWND inner = WinLoadDlg(HWND_DESKTOP, outer, recordingDialogProc, 0, 200, nullptr);
    // The inner dialog was never associated itself; the instance is found through its owner.
    EXPECT_EQ(WinQueryHelpInstance(inner), instance);
    // Field 11 of the inner dialog is not field 11 of the outer one: the owner's own panel.
    driver.then([](HWND d) { inputFocus(WinWindowFromID(d, 11)); }).pressKey(VK_F1).click(DID_OK);
    EXPECT_EQ(WinProcessDlg(inner), DID_OK);
    EXPECT_EQ(panelsShown(), (std::vector<USHORT>{5000}));
    // The panel comes from the owner's entry, but the requester is still the dialog in which F1
    // was pressed.
    EXPECT_EQ(driver.helpRequests.back().requester, inner);
}

TEST_F(HelpManagerTest, WithoutAnInstanceHelpDoesNothing) {
    HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, recordingDialogProc, 0, 100, nullptr);
    // Both ways of asking for help are tried. OK must still end the dialog afterwards, and no
    // request may reach the driver.
    driver.pressKey(VK_F1).click(29).click(DID_OK);
    EXPECT_EQ(WinProcessDlg(dialog), DID_OK);
    EXPECT_TRUE(driver.helpRequests.empty());
}
