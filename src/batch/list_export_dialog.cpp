/*
 * Drives the modal dialog that edits the list export's choices, and the save-as box behind its
 * browse command. ListExportDialog keeps the state on its own stack and hands its address to
 * WinLoadDlg; WM_INITDLG stores it in the window's QWL_USER pointer, where later messages find it.
 * While the dialog is open its controls hold the column and check box choices, and the state holds
 * just the file name and the result. OK and Cancel both end by sending WM_CLOSE and differ in the
 * result set before it, so one handler stores everything.
 */
#include "batch/list_export_dialog.h"

#include "app/file_dialog.h"
#include "app/modal_dialog.h"
#include "app/show_error.h"
#include "base/globals.h"
#include "base/resource_string.h"
#include "batch/list_export.h"
#include "batch/list_host.h"
#include "batch/list_options.h"
#include "platform/pm/pmwin.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

#include <cstring>
#include <string>

using namespace export_dialog;

namespace {

constexpr USHORT FileNameLimit = 260;
constexpr ULONG StrNoColumnCaption = 5;
constexpr ULONG StrNoColumn = 6;
constexpr ULONG StrListFileCaption = 7;
constexpr ULONG StrNoFileName = 8;
constexpr ULONG StrChooseListFile = 21;

struct ExportDialogState {
    ListExport& list;
    std::string heldName; // the name as loaded, browsed or last read by OK; stored at close
    // Becomes 1 just in accept, so a WM_CLOSE that comes from elsewhere, such as the system menu,
    // counts as not exporting.
    ULONG result = 0;
};

ExportDialogState* stateOf(HWND dialog) {
    return static_cast<ExportDialogState*>(WinQueryWindowPtr(dialog, QWL_USER));
}

SettingsRegistry& settingsOf(const ExportDialogState& state) {
    return state.list.host->settings();
}

bool isChecked(HWND dialog, USHORT id) {
    return SHORT1FROMMR(WinSendDlgItemMsg(dialog, id, BM_QUERYCHECK, 0, 0)) != 0;
}

void setCheck(HWND dialog, USHORT id, bool on) {
    WinSendDlgItemMsg(dialog, id, BM_SETCHECK, MPFROMSHORT(on ? 1 : 0), 0);
}

// LM_QUERYSELECTION answers with the first selected item after a given one, so the question for
// index 3 starts after item 2: the answer 3 means selected, while 5 means that 3 and 4 are not.
// Index 0 has no predecessor and uses LIT_FIRST. The answer is read as a signed SHORT so that
// LIT_NONE becomes -1, which equals no index.
bool isSelected(HWND dialog, LONG index) {
    LONG after = index == 0 ? LIT_FIRST : index - 1;
    MRESULT found = WinSendDlgItemMsg(dialog, IdColumns, LM_QUERYSELECTION,
                                      MPFROMSHORT(USHORT(SHORT(after))), 0);
    return SHORT(SHORT1FROMMR(found)) == index;
}

// Selects the whole name after showing it, so that typing replaces it.
void showName(HWND dialog, const std::string& name) {
    WinSetDlgItemText(dialog, IdFileName, name.c_str());
    WinSendDlgItemMsg(dialog, IdFileName, EM_SETSEL, MPFROM2SHORT(0, FileNameLimit), 0);
}

std::string typedName(HWND dialog) {
    // One byte more than the entry field's limit, for the terminating null.
    char name[FileNameLimit + 1] = "";
    WinQueryDlgItemText(dialog, IdFileName, sizeof name, name);
    return name;
}

MRESULT initialise(HWND dialog, ExportDialogState& state) {
    // Comes first, because messages sent to the dialog get default handling until this pointer is
    // set.
    WinSetWindowPtr(dialog, QWL_USER, &state);
    const SettingsRegistry& settings = settingsOf(state);
    ListOptions options = listOptionsFrom(settings);
    HWND columns = WinWindowFromID(dialog, IdColumns);
    // Items go in by column number, so a list box index is a column index; accept and close rely
    // on this when they ask isSelected.
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        WinSendMsg(columns, LM_INSERTITEM, MPFROMSHORT(USHORT(c)),
                   MPFROMP(ResourceString(Columns[c].choiceId).text));
        if (options.include[c])
            WinSendMsg(columns, LM_SELECTITEM, MPFROMSHORT(USHORT(c)), MPFROMLONG(TRUE));
    }
    setCheck(dialog, IdHeader, options.header);
    setCheck(dialog, IdFooter, options.footer);
    setCheck(dialog, IdAutoSize, options.autoSize);
    setCheck(dialog, IdOnlyTagged, options.onlyTagged);
    // The limit is raised before the name is shown, since a PM entry field takes just 32
    // characters by default and would cut a longer path.
    WinSendDlgItemMsg(dialog, IdFileName, EM_SETTEXTLIMIT, MPFROMSHORT(FileNameLimit), 0);
    state.heldName = settings.getString(SettingListFile);
    showName(dialog, state.heldName);
    // FALSE lets PM set the initial focus itself.
    return 0;
}

// OK: refused while no column is chosen or the name is empty; else the dialog closes with 1.
void accept(HWND dialog, ExportDialogState& state) {
    bool anyColumn = false;
    for (LONG c = 0; c < LONG(ColumnCount) && !anyColumn; ++c)
        anyColumn = isSelected(dialog, c);
    if (!anyColumn) {
        // The text goes through "%s" so that a percent sign in a language module's string is not
        // read as a format.
        showError(ResourceString(StrNoColumnCaption).text, "%s", ResourceString(StrNoColumn).text);
        return;
    }
    // Typed text enters the state here and not in close, so a name typed before Cancel is not
    // stored.
    state.heldName = typedName(dialog);
    if (state.heldName.empty()) {
        showError(ResourceString(StrListFileCaption).text, "%s",
                  ResourceString(StrNoFileName).text);
        return;
    }
    // Must precede the message: WinSendMsg runs close before it returns, and close passes this
    // value to WinDismissDlg.
    state.result = 1;
    WinSendMsg(dialog, WM_CLOSE, 0, 0);
}

// No command is passed on to WinDefDlgProc, whose default for WM_COMMAND dismisses the dialog and
// would bypass the storing in close.
MRESULT command(HWND dialog, ExportDialogState& state, USHORT id) {
    switch (id) {
    case CmdBrowse:
        if (chooseListFile(state.list)) {
            // chooseListFile has already put the name into the setting, so a browsed name stays
            // there even when the dialog is then cancelled.
            state.heldName = settingsOf(state).getString(SettingListFile);
            showName(dialog, state.heldName);
        }
        return 0;
    case CmdOk:
        accept(dialog, state);
        return 0;
    case CmdCancel:
        state.result = 0;
        WinSendMsg(dialog, WM_CLOSE, 0, 0);
        return 0;
    default:
        return 0; // every other command (Esc's DID_CANCEL among them) is ignored
    }
}

// Every way of closing stores the choices and the held name, then dismisses.
MRESULT close(HWND dialog, ExportDialogState& state) {
    SettingsRegistry& settings = settingsOf(state);
    ListOptions options;
    for (std::size_t c = 0; c < ColumnCount; ++c)
        options.include[c] = isSelected(dialog, LONG(c));
    options.header = isChecked(dialog, IdHeader);
    options.footer = isChecked(dialog, IdFooter);
    options.autoSize = isChecked(dialog, IdAutoSize);
    options.onlyTagged = isChecked(dialog, IdOnlyTagged);
    storeListOptions(options, settings);
    settings.setString(SettingListFile, state.heldName.c_str());
    WinDismissDlg(dialog, state.result);
    return 0;
}

MRESULT exportDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG)
        return initialise(dialog, *static_cast<ExportDialogState*>(PVOIDFROMMP(mp2)));
    ExportDialogState* state = stateOf(dialog);
    // Messages that arrive during creation, before WM_INITDLG, find no state yet.
    if (state == nullptr)
        return WinDefDlgProc(dialog, msg, mp1, mp2);
    switch (msg) {
    case WM_COMMAND:
        return command(dialog, *state, SHORT1FROMMP(mp1));
    case WM_CLOSE:
        return close(dialog, *state);
    default:
        return WinDefDlgProc(dialog, msg, mp1, mp2);
    }
}

} // namespace

ULONG ListExportDialog(ListExport& list) {
    ExportDialogState state{list, "", 0};
    HWND dialog = WinLoadDlg(HWND_DESKTOP, list.host->mainWindow(), exportDialogProc,
                             languageModuleHandle, DialogId, &state);
    // A dialog that cannot be loaded gives the same answer as Cancel, with the settings untouched.
    if (dialog == 0)
        return 0;
    // Set just around the modal loop, because chooseListFile takes it as the owner of the file
    // dialog.
    list.dialogWindow = dialog;
    processDialogWithKeys(dialog, DialogId);
    list.dialogWindow = 0;
    return state.result;
}

bool chooseListFile(ListExport& list) {
    SettingsRegistry& settings = list.host->settings();
    FILEDLG dialog = {};
    dialog.cbSize = sizeof dialog;
    dialog.fl = FDS_CENTER | FDS_SAVEAS_DIALOG | FDS_MULTIPLESEL;
    dialog.pszTitle = const_cast<PSZ>(ResourceString(StrChooseListFile).text);
    // The structure was zeroed, so copying at most one byte less than the buffer leaves a
    // terminator even for an overlong name.
    std::strncpy(dialog.szFullFile, settings.getString(SettingListFile),
                 sizeof dialog.szFullFile - 1);
    HWND shown =
        runFileDialog(list.dialogWindow, dialog, settings.getFlag(SettingCustomFileDialog) != 0);
    // Releases the name array a multiple-selection dialog may allocate, before the result is
    // tested, so that cancelling frees it too.
    WinFreeFileDlgList(dialog.papszFQFilename);
    if (shown == 0 || dialog.lReturn != LONG(DID_OK))
        return false;
    settings.setString(SettingListFile, dialog.szFullFile);
    return true;
}
