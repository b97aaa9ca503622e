#include "mainwindow/leave_file.h"

#include "base/globals.h"
#include "base/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/file_list.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/string_ids.h"
#include "mainwindow/tag_edits.h"
#include "mainwindow/tag_fields.h"
#include "mainwindow/window_helpers.h"
#include "platform/pm/pmwin.h"

#include <cstdio>
#include <string>

using namespace leave_dialog;

namespace {

std::string fileNameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The person's answer to the question about path: CmdSave, CmdDiscard or CmdCancel.
ULONG askAboutEdits(HWND owner, const std::string& path) {
    HWND dialog =
        WinLoadDlg(HWND_DESKTOP, owner, WinDefDlgProc, languageModuleHandle, DialogId, nullptr);
    if (dialog == 0)
        return CmdCancel;
    char question[PathBufferSize + 200];
    std::snprintf(question, sizeof question, ResourceString(mw::StrSaveEdits).text,
                  fileNameOf(path).c_str());
    WinSetDlgItemText(dialog, IdQuestion, question);
    ULONG answer = WinProcessDlg(dialog);
    WinDestroyWindow(dialog);
    return answer == CmdSave || answer == CmdDiscard ? answer : ULONG(CmdCancel);
}

// The selected entry's path, or "" when none is selected.
std::string selectedPath(const Application& app) {
    char path[PathBufferSize] = "";
    querySelectedPath(app, path);
    return path;
}

// Selects the entry of the shown file again, without showing anything anew.
void selectShownFile(Application& app) {
    HWND list = control(app.mainWindow, mw::IdFileList);
    LONG index = LONG(LONGFROMMR(WinSendMsg(list, LM_SEARCHSTRING,
                                            MPFROM2SHORT(LSS_CASESENSITIVE, USHORT(LIT_FIRST)),
                                            MPFROMP(app.currentFile->path.c_str()))));
    if (index == LIT_NONE)
        return;
    app.reselecting = true;
    WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(ULONG(index)), MPFROMLONG(TRUE));
    WinSendMsg(list, CBM_SHOWLIST, MPFROMLONG(FALSE), 0);
    app.reselecting = false;
}

} // namespace

bool mayLeaveShownFile(Application& app) {
    if (!hasTagEdits(app))
        return true;
    switch (askAboutEdits(app.mainWindow, app.currentFile->path)) {
    case CmdSave:
        return saveShownTag(app, true);
    case CmdDiscard:
        // The fields show the file as it is again, whatever comes next.
        restoreTagFields(app, app.shownFields.state);
        return true;
    default:
        return false;
    }
}

void showSelectedEntry(Application& app) {
    if (app.reselecting)
        return;
    if (app.currentFile && hasTagEdits(app)) {
        if (selectedPath(app) == app.currentFile->path) {
            // The shown file is chosen again (or stays selected through a load): its edits
            // stay, the count and the commands follow the list.
            showCount(app);
            updateCommands(app);
            return;
        }
        if (!mayLeaveShownFile(app)) {
            selectShownFile(app);
            return;
        }
    }
    showCurrent(app);
}
