// The main window's help commands: general help, and the index, contents and keys help, which
// the help instance takes as messages of the same numbers.
#include "dialogs/help_instance.h"
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_window_ids.h"
#include "platform/pm/pmwin.h"

void helpCommand(Application& app, USHORT id) {
    if (!app.help)
        return;
    if (id == mw::CmdHelp) {
        app.help->showPanel(GeneralHelpPanel);
        return;
    }
    // HM_HELP_INDEX, HM_HELP_CONTENTS and HM_KEYS_HELP; without an instance nothing happens.
    WinSendMsg(app.help->helpWindow, id, 0, 0);
}
