// Showing and hiding the column of push buttons on the right of the main window.
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/window_helpers.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <array>

namespace {

using namespace mw;

// The column while the stream panel is shown, and while it is hidden.
constexpr std::array<USHORT, 9> FullColumn = {CmdAddFiles,  CmdSaveTag,       CmdApplyTagToAll,
                                              CmdRemoveTag, CmdRemoveAllTags, CmdExportList,
                                              CmdAbout,     IdHelpButton,     CmdClose};
constexpr std::array<USHORT, 5> ReducedColumn = {CmdSaveTag, CmdRemoveTag, CmdAbout, IdHelpButton,
                                                 CmdClose};

} // namespace

void setButtonsVisible(Application& app, bool show) {
    HWND window = app.mainWindow;
    LONG width = queryPos(window, mw::CmdAddFiles).cx;
    setMenuItemAttr(window, mw::CmdToggleButtons, MIA_CHECKED, show);
    SHORT change = SHORT(show ? width + mw::LayoutGap : -(width + mw::LayoutGap));
    if (app.settings->getFlag(SettingShowFileinfo)) {
        for (USHORT id : FullColumn)
            showControl(window, id, show);
    } else {
        for (USHORT id : ReducedColumn)
            showControl(window, id, show);
    }
    SWP frame = queryPos(window, 0);
    WinSetWindowPos(window, 0, 0, 0, frame.cx + change, frame.cy, SWP_SIZE);
}
