// The English help library and help table as built: every link and table entry resolves, and
// help asked in the main window's template (F1 on its fields, its Help button) reaches the
// panel the table names, with the window's own accelerator table in place.
#include "platform/dos/module.h"
#include "platform/pm/help/help_internal.h"
#include "platform/resource_types.h"
#include "pm/pm_test_support.h"

namespace {

// Checks the built English module and help library against each other: the links inside the
// library, the panels named by the module's help tables, and the panels requested while a scripted
// dialog runs. The fixture loads the module before each of its tests and frees it afterwards. The
// dialog test has to associate the help instance with the window before WinProcessDlg, and reads
// the outcome from the driver's request list and dialogLog.
const std::string englishModule = std::string(TARVO_BIN_DIR) + "/english.dll";
const std::string englishHelp = std::string(TARVO_BIN_DIR) + "/english.hlp";

// The span points at the address DosGetResource hands out and copies nothing, so use it while the
// module is loaded. If either call fails the span is empty, and the callers notice through the
// decoder's result.
ByteSpan resourceOf(HMODULE module, ULONG type, ULONG id) {
    PVOID data = nullptr;
    ULONG size = 0;
    if (DosGetResource(module, type, id, &data) != NO_ERROR ||
        DosQueryResourceSize(module, type, id, &size) != NO_ERROR)
        return {};
    return ByteSpan(static_cast<const unsigned char*>(data), size);
}

HelpLibrary loadEnglishHelp() {
    HelpLibrary library;
    EXPECT_EQ(loadHelpLibraryFile(englishHelp.c_str(), library), NO_ERROR);
    return library;
}

class EnglishHelp : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use the
        // handle without checking it.
        ASSERT_EQ(DosLoadModule(nullptr, 0, englishModule.c_str(), &module), NO_ERROR);
    }
    void TearDown() override {
        PmTest::TearDown();
        DosFreeModule(module);
    }

    HWND createInstance() {
        HELPINIT init;
        init.cb = HELPINIT_SIZE;
        // The table is given by resource id, which means something only together with the module
        // handle in the next field.
        init.phtHelpTable = helpTableFromId(1000);
        init.hmodHelpTableModule = module;
        init.pszHelpWindowTitle = "Tarvo 2.52";
        init.pszHelpLibraryName = englishHelp.c_str();
        HWND instance = WinCreateHelpInstance(1, &init);
        EXPECT_EQ(init.ulReturnCode, 0u);
        return instance;
    }

    HMODULE module = 0;
};

} // namespace

TEST(EnglishHelpLibrary, HasTheGeneralAndKeysPanelsAndEveryLinkResolves) {
    HelpLibrary library = loadEnglishHelp();
    ASSERT_NE(library.find(1000), nullptr);
    EXPECT_EQ(library.find(1000)->level, 1);
    EXPECT_NE(library.find(1001), nullptr);
    for (const HelpPanel& panel : library.panels) {
        for (const HelpBlock& block : panel.blocks) {
            // Paragraphs, list items and table cells are all stored as items, so this loop reaches
            // links in any kind of block.
            for (const HelpText& text : block.items) {
                for (const HelpRun& run : text) {
                    if (run.kind == HelpRunKind::link) {
                        EXPECT_NE(library.find(run.target), nullptr)
                            << "panel " << panel.id << " links to " << run.target;
                    }
                }
            }
        }
    }
}

TEST_F(EnglishHelp, EveryHelpTableEntryNamesAPanelOfTheLibrary) {
    HelpLibrary library = loadEnglishHelp();
    HelpTables tables;
    ByteSpan table = resourceOf(module, RT_HELPTABLE, 1000);
    auto windows = decodeHelpTable(table);
    ASSERT_TRUE(windows);
    tables.windows = *windows;
    for (const HelpTableEntry& entry : tables.windows) {
        // Subtable 0 means the window has none, so there is no resource to fetch.
        if (entry.subtable != 0) {
            auto items = decodeHelpSubTable(resourceOf(module, RT_HELPSUBTABLE, entry.subtable));
            ASSERT_TRUE(items) << "subtable " << entry.subtable;
            tables.subtables[entry.subtable] = *items;
        }
    }
    for (USHORT panel : tables.panels())
        EXPECT_NE(library.find(panel), nullptr) << "panel " << panel;
    // Every command of the main window has its panel, 1200 + the command id.
    for (USHORT command : {2, 3, 4, 5, 26, 27, 28, 30, 31, 33, 49, 51, 52, 57, 65, 66, 67, 68})
        EXPECT_EQ(tables.panelFor(std::vector<USHORT>{1}, command), 1200 + command) << command;
}

TEST_F(EnglishHelp, F1AndTheHelpButtonOfTheMainWindowShowTheirPanels) {
    HWND instance = createInstance();
    ASSERT_NE(instance, 0u);
    HWND main = WinLoadDlg(HWND_DESKTOP, 0, recordingDialogProc, module, 1, nullptr);
    ASSERT_NE(main, 0u);
    // The window's own accelerators are set so that F1 is tested with them present; the check for
    // an empty log at the end relies on this.
    WinSetAccelTable(1, WinLoadAccelTable(1, module, 1), main);
    ASSERT_TRUE(WinAssociateHelpInstance(instance, main));
    dialogLog.watch({WM_COMMAND});
    driver
        .then([](HWND d) { inputFocus(WinWindowFromID(d, 12)); }) // the artist field
        .pressKey(VK_F1)
        .then([](HWND d) { inputFocus(WinWindowFromID(d, 24)); }) // the file list
        .pressKey(VK_F1)
        .click(29)
        .close();
    WinProcessDlg(main);
    std::vector<USHORT> panels;
    for (const HelpRequest& request : driver.helpRequests)
        panels.push_back(request.panel);
    // The order follows the script: F1 on field 12 gives 1130, F1 on list 24 gives 1110, and
    // button 29 gives 1100.
    EXPECT_EQ(panels, (std::vector<USHORT>{1130, 1110, 1100}));
    EXPECT_TRUE(dialogLog.messages.empty()) << "help sent a command";
}
