// The help library and help table of every language module as built: every link and table
// entry resolves, every dialog of the module and every item of the main window's menu has its
// panel, the libraries have the same panels in the same contents tree, and help asked in the
// main window's template (F1 on its fields, its Help button) reaches the panel the table
// names, with the window's own accelerator table in place.
#include "module_contents.h"
#include "platform/dos/module.h"
#include "platform/pm/help/help_internal.h"
#include "platform/resource_types.h"
#include "pm/pm_test_support.h"

#include <map>
#include <set>

namespace {

// The language modules whose help libraries the build makes, English (the reference) first.
const char* const Languages[] = {"english", "deutsch"};

std::string binFile(const std::string& name) {
    return std::string(TARVO_BIN_DIR) + "/" + name;
}

ByteSpan resourceOf(HMODULE module, ULONG type, ULONG id) {
    PVOID data = nullptr;
    ULONG size = 0;
    if (DosGetResource(module, type, id, &data) != NO_ERROR ||
        DosQueryResourceSize(module, type, id, &size) != NO_ERROR)
        return {};
    return ByteSpan(static_cast<const unsigned char*>(data), size);
}

HelpLibrary loadHelp(const std::string& language) {
    HelpLibrary library;
    EXPECT_EQ(loadHelpLibraryFile(binFile(language + ".hlp").c_str(), library), NO_ERROR)
        << language;
    return library;
}

// Every panel a panel links to.
std::set<USHORT> linksOf(const HelpPanel& panel) {
    std::set<USHORT> targets;
    for (const HelpBlock& block : panel.blocks)
        for (const HelpText& text : block.items)
            for (const HelpRun& run : text)
                if (run.kind == HelpRunKind::link)
                    targets.insert(run.target);
    return targets;
}

// The dialogs of a module that help is asked in; the file dialog texts (10000) are laid over
// the platform's own file dialog, which has its own help.
bool asksForHelp(ULONG dialog) {
    return dialog != 10000;
}

class LanguageHelp : public PmTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        PmTest::SetUp();
        language = GetParam();
        ASSERT_EQ(DosLoadModule(nullptr, 0, binFile(language + ".dll").c_str(), &module), NO_ERROR);
        std::string reason;
        ASSERT_TRUE(readModule(binFile(language + ".dll"), contents, reason)) << reason;
        library = loadHelp(language);
        auto windows = decodeHelpTable(resourceOf(module, RT_HELPTABLE, 1000));
        ASSERT_TRUE(windows);
        tables.windows = *windows;
        for (const HelpTableEntry& entry : tables.windows) {
            if (entry.subtable == 0)
                continue;
            auto items = decodeHelpSubTable(resourceOf(module, RT_HELPSUBTABLE, entry.subtable));
            ASSERT_TRUE(items) << "subtable " << entry.subtable;
            tables.subtables[entry.subtable] = *items;
        }
    }
    void TearDown() override {
        PmTest::TearDown();
        DosFreeModule(module);
    }

    HWND createInstance() {
        const std::string file = binFile(language + ".hlp");
        HELPINIT init = helpInitFor(file.c_str(), helpTableFromId(1000), module, "Tarvo 2.52");
        HWND instance = WinCreateHelpInstance(1, &init);
        EXPECT_EQ(init.ulReturnCode, 0u);
        return instance;
    }

    const HelpTableEntry* entryOf(ULONG dialog) const {
        for (const HelpTableEntry& entry : tables.windows)
            if (entry.window == dialog)
                return &entry;
        return nullptr;
    }

    std::string language;
    HMODULE module = 0;
    ModuleContents contents;
    HelpLibrary library;
    HelpTables tables;
};

INSTANTIATE_TEST_SUITE_P(Modules, LanguageHelp, ::testing::ValuesIn(Languages));

TEST_P(LanguageHelp, HasTheGeneralAndKeysPanelsAndEveryLinkResolves) {
    ASSERT_NE(library.find(1000), nullptr);
    EXPECT_EQ(library.find(1000)->level, 1);
    EXPECT_NE(library.find(1001), nullptr);
    for (const HelpPanel& panel : library.panels) {
        for (USHORT target : linksOf(panel)) {
            EXPECT_NE(library.find(target), nullptr)
                << "panel " << panel.id << " links to " << target;
        }
    }
}

TEST_P(LanguageHelp, EveryHelpTableEntryNamesAPanelOfTheLibrary) {
    for (USHORT panel : tables.panels())
        EXPECT_NE(library.find(panel), nullptr) << "panel " << panel;
    // Every command of the main window has its panel, 1200 + the command id.
    for (USHORT command : {2, 3, 4, 5, 26, 27, 28, 30, 31, 33, 49, 51, 52, 57, 65, 66, 67, 68, 77})
        EXPECT_EQ(tables.panelFor(std::vector<USHORT>{1}, command), 1200 + command) << command;
}

// F1 on any control of any dialog shows a panel of the dialog's own (a dialog without an
// entry would show the panel of the window that owns it).
TEST_P(LanguageHelp, EveryDialogOfTheModuleHasItsPanel) {
    ASSERT_FALSE(contents.dialogs.empty());
    for (const auto& [id, dialog] : contents.dialogs) {
        if (!asksForHelp(id))
            continue;
        const HelpTableEntry* entry = entryOf(id);
        ASSERT_NE(entry, nullptr) << "dialog " << id << " has no help table entry";
        EXPECT_NE(entry->panel, 0) << "dialog " << id;
        const std::vector<USHORT> chain = {USHORT(id)};
        for (const ControlTemplate& control : dialog.controls)
            EXPECT_NE(tables.panelFor(chain, control.id), 0)
                << "dialog " << id << ", control " << control.id;
    }
}

// Each item of the main window's menu, submenus and commands alike, has an entry of its own.
TEST_P(LanguageHelp, EveryMenuItemOfTheMainWindowHasItsPanel) {
    ASSERT_TRUE(contents.menus.count(1));
    const std::vector<HelpSubTableEntry>& items = tables.subtables.at(entryOf(1)->subtable);
    std::set<USHORT> listed;
    for (const HelpSubTableEntry& item : items)
        listed.insert(item.item);
    std::vector<const MenuItem*> pending;
    for (const MenuItem& item : contents.menus.at(1))
        pending.push_back(&item);
    while (!pending.empty()) {
        const MenuItem* item = pending.back();
        pending.pop_back();
        for (const MenuItem& inner : item->items)
            pending.push_back(&inner);
        if (!(item->style & MIS_SEPARATOR)) {
            EXPECT_TRUE(listed.count(item->id)) << "menu item " << item->id << " " << item->text;
        }
    }
}

TEST_P(LanguageHelp, F1AndTheHelpButtonOfTheMainWindowShowTheirPanels) {
    HWND instance = createInstance();
    ASSERT_NE(instance, 0u);
    HWND main = WinLoadDlg(HWND_DESKTOP, 0, recordingDialogProc, module, 1, nullptr);
    ASSERT_NE(main, 0u);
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
    EXPECT_EQ(panels, (std::vector<USHORT>{1130, 1110, 1100}));
    EXPECT_TRUE(dialogLog.messages.empty()) << "help sent a command";
}

// A translation has every panel of the English library, in the same place of the contents
// and with links to the same panels.
TEST(HelpTranslations, HaveThePanelsOfTheEnglishLibraryInTheSameTree) {
    const HelpLibrary english = loadHelp("english");
    ASSERT_FALSE(english.panels.empty());
    for (const char* language : Languages) {
        SCOPED_TRACE(language);
        const HelpLibrary translation = loadHelp(language);
        ASSERT_EQ(translation.panels.size(), english.panels.size());
        for (std::size_t i = 0; i < english.panels.size(); ++i) {
            const HelpPanel& ours = translation.panels[i];
            const HelpPanel& theirs = english.panels[i];
            EXPECT_EQ(ours.id, theirs.id) << "place " << i;
            EXPECT_EQ(ours.level, theirs.level) << "panel " << ours.id;
            EXPECT_EQ(linksOf(ours), linksOf(theirs)) << "links of panel " << ours.id;
            EXPECT_FALSE(ours.title.empty());
        }
    }
}

} // namespace
