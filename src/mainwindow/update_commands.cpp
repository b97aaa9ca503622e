// Which buttons and menu items are available in which state.
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/window_helpers.h"
#include "platform/pm/pmwin.h"

#include <array>

namespace {

// Commands that need a current file: buttons, and menu items.
constexpr std::array<USHORT, 5> FileButtons = {3, 26, 4, 27, 33};
constexpr std::array<USHORT, 13> FileMenuItems = {3,  26, 30, 31,  4,   27, 33,
                                                  49, 52, 57, 116, 117, 118};
// Menu items available with any current file.
constexpr std::array<USHORT, 7> AnyFileMenuItems = {57, 33, 49, 52, 116, 117, 118};
// Commands over more than one file.
constexpr std::array<USHORT, 2> ListButtons = {26, 27};
constexpr std::array<USHORT, 4> ListMenuItems = {26, 27, 30, 31};

void enableCommand(HWND window, USHORT id, bool enable) {
    enableControl(window, id, enable);
    enableMenuItem(window, id, enable);
}

} // namespace

void updateCommands(Application& app) {
    HWND window = app.mainWindow;
    if (!app.currentFile) {
        for (USHORT id : FileButtons)
            enableControl(window, id, false);
        for (USHORT id : FileMenuItems)
            enableMenuItem(window, id, false);
        return;
    }
    for (USHORT id : AnyFileMenuItems)
        enableMenuItem(window, id, true);
    enableControl(window, mw::CmdExportList, true);
    bool several = app.fileCount > 1;
    for (USHORT id : ListButtons)
        enableControl(window, id, several);
    for (USHORT id : ListMenuItems)
        enableMenuItem(window, id, several);
    const AudioFile& file = *app.currentFile;
    bool locked = file.readOnly || file.hasId3v2;
    enableCommand(window, mw::CmdSaveTag, !locked);
    enableCommand(window, mw::CmdRemoveTag, !locked && file.hasTag);
}
