// Command 51: a directory chosen in the chooser is loaded into the file list.
#include "base/globals.h"
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/file_list.h"
#include "mainwindow/main_window_ids.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

void chooseAndLoadDirectory(Application& app) {
    // Keeps the command from being started again from menu or toolbar while the single
    // directoryDialog is in use.
    enableCommandItem(app.mainWindow, mw::CmdChooseDirectory, false);
    char chosen[PathBufferSize] = "";
    if (app.directoryDialog.chooseDirectory(0, app.settings->getString(SettingWorkDirectory),
                                            chosen, sizeof chosen) != 0)
        loadPath(app, chosen);
    // Reached after a cancel too; following a choice, the item stays disabled until loadPath has
    // returned.
    enableCommandItem(app.mainWindow, mw::CmdChooseDirectory, true);
}
