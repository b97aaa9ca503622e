// Which buttons and menu items are available in which state.
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/toolbar.h"
#include "mainwindow/window_helpers.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <array>

namespace {

using namespace mw;

// Commands that need a current file: buttons, and menu items.
constexpr std::array<USHORT, 5> FileButtons = {CmdSaveTag, CmdApplyTagToAll, CmdRemoveTag,
                                               CmdRemoveAllTags, CmdExportList};
// Play file (65) follows its submenu (118), so that its key and toolbar button do nothing
// without a file either.
constexpr std::array<USHORT, 18> FileMenuItems = {
    CmdSaveTag,       CmdApplyTagToAll,   CmdNextFile,        CmdPreviousFile, CmdRemoveTag,
    CmdRemoveAllTags, CmdExportList,      CmdRemoveEntry,     CmdClearList,    CmdRenameAll,
    MenuFileItem1,    MenuFileItem2,      MenuFileItem3,      CmdStartPlayer,  CmdCopyFromId3v2,
    CmdTagFromName,   CmdTagAllFromNames, CmdCopyAllFromId3v2};
// Menu items available with any current file.
constexpr std::array<USHORT, 9> AnyFileMenuItems = {
    CmdRenameAll,  CmdExportList, CmdRemoveEntry, CmdClearList,      MenuFileItem1,
    MenuFileItem2, MenuFileItem3, CmdStartPlayer, CmdTagAllFromNames};
// Commands over more than one file.
constexpr std::array<USHORT, 2> ListButtons = {CmdApplyTagToAll, CmdRemoveAllTags};
constexpr std::array<USHORT, 4> ListMenuItems = {CmdApplyTagToAll, CmdRemoveAllTags, CmdNextFile,
                                                 CmdPreviousFile};

void enableCommand(HWND window, USHORT id, bool enable) {
    enableControl(window, id, enable);
    enableCommandItem(window, id, enable);
}

} // namespace

void enableCommandItem(HWND window, USHORT id, bool enable) {
    enableMenuItem(window, id, enable);
    enableToolbarButton(window, id, enable);
}

void updateCommands(Application& app) {
    HWND window = app.mainWindow;
    followJournal(app);
    if (!app.currentFile) {
        for (USHORT id : FileButtons)
            enableControl(window, id, false);
        for (USHORT id : FileMenuItems)
            enableCommandItem(window, id, false);
        return;
    }
    for (USHORT id : AnyFileMenuItems)
        enableCommandItem(window, id, true);
    enableControl(window, mw::CmdExportList, true);
    bool several = app.fileCount > 1;
    for (USHORT id : ListButtons)
        enableControl(window, id, several);
    for (USHORT id : ListMenuItems)
        enableCommandItem(window, id, several);
    const AudioFile& file = *app.currentFile;
    bool locked = file.readOnly || file.lockedById3v2();
    enableCommand(window, mw::CmdSaveTag, !locked);
    enableCommand(window, mw::CmdRemoveTag, !locked && file.hasTag);
    enableCommandItem(window, mw::CmdCopyFromId3v2, !locked && app.currentId3v2.found);
    enableCommandItem(window, mw::CmdTagFromName, !locked);
    // Files with an ID3v2 tag are tagged only while setting 37 says so.
    enableCommandItem(window, mw::CmdCopyAllFromId3v2,
                      app.settings->getFlag(SettingTagId3v2Files) != 0);
}
