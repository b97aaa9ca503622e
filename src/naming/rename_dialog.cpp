/*
 * Runs the modal dialog that edits the rename template and its options, with a live preview.
 * RenameDialog holds the state and passes it through WinLoadDlg to WM_INITDLG, which attaches it
 * to the window for later messages. Control notifications lead to updatePreview, which reads the
 * options from the controls, not from the settings. The two command buttons send WM_CLOSE, so that
 * close is the one place that stores the settings and dismisses the dialog.
 */
#include "naming/rename_dialog.h"

#include "app/modal_dialog.h"
#include "base/globals.h"
#include "platform/pm/pmwin.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

#include <string>

using namespace rename_dialog;

namespace {

constexpr USHORT TemplateLimit = 256;
constexpr LONG ShortestLimit = 1;
constexpr LONG LongestLimit = 260;
// What setting 31 becomes when the spin button holds no valid value.
constexpr LONG DefaultLength = 31;

struct RenameDialogState {
    SettingsRegistry& settings;
    RenamePreview& preview;
    ULONG result = 0;
    bool filled = false; // the controls hold the settings; changes before that are not previewed
};

// Null until initialise has attached the state to the window.
RenameDialogState* stateOf(HWND dialog) {
    return static_cast<RenameDialogState*>(WinQueryWindowPtr(dialog, QWL_USER));
}

bool isChecked(HWND dialog, USHORT id) {
    return SHORT1FROMMR(WinSendDlgItemMsg(dialog, id, BM_QUERYCHECK, 0, 0)) != 0;
}

void setCheck(HWND dialog, USHORT id, LONG on) {
    WinSendDlgItemMsg(dialog, id, BM_SETCHECK, MPFROMSHORT(on != 0 ? 1 : 0), 0);
}

// The spin button's value as the person typed or spun it; valid tells whether it is one.
LONG lengthOf(HWND dialog, USHORT mode, bool& valid) {
    LONG value = 0;
    valid = WinSendDlgItemMsg(dialog, IdLength, SPBM_QUERYVALUE, MPFROMP(&value),
                              MPFROM2SHORT(0, mode)) != 0;
    return value;
}

std::string templateOf(HWND dialog) {
    // Larger than the 256 bytes the entry field accepts, so a full template fits with its
    // terminating zero.
    char text[PathBufferSize] = "";
    WinQueryDlgItemText(dialog, IdTemplate, sizeof text, text);
    return text;
}

// Shows the new names with the options as the controls hold them.
void updatePreview(HWND dialog, const RenameDialogState& state) {
    bool valid = false;
    // SPBQ_DONOTUPDATE leaves the field's text alone, so a preview does not disturb a number still
    // being typed.
    LONG length = lengthOf(dialog, SPBQ_DONOTUPDATE, valid);
    RenameOptions options;
    options.templateText = templateOf(dialog);
    options.replaceSpaces = isChecked(dialog, IdReplaceSpaces);
    // Zero means no limit, so a checked box with an invalid number previews uncut names, while
    // close stores 31 for such a number.
    options.limit = isChecked(dialog, IdLimitLength) && valid ? USHORT(length) : 0;
    state.preview.show(dialog, options);
}

MRESULT initialise(HWND dialog, RenameDialogState& state) {
    WinSetWindowPtr(dialog, QWL_USER, &state);
    const SettingsRegistry& settings = state.settings;
    WinSendDlgItemMsg(dialog, IdTemplate, EM_SETTEXTLIMIT, MPFROMSHORT(TemplateLimit), 0);
    WinSetDlgItemText(dialog, IdTemplate, settings.getString(SettingRenameTemplate));
    setCheck(dialog, IdLimitLength, settings.getFlag(SettingRenameLimitLength));
    setCheck(dialog, IdReplaceSpaces, settings.getFlag(SettingRenameReplaceSpaces));
    // SPBM_SETLIMITS takes the upper limit first, then the lower.
    WinSendDlgItemMsg(dialog, IdLength, SPBM_SETLIMITS, MPFROMLONG(LongestLimit),
                      MPFROMLONG(ShortestLimit));
    WinSendDlgItemMsg(dialog, IdLength, SPBM_SETCURRENTVALUE,
                      MPFROMLONG(settings.getInt(SettingRenameLength)), 0);
    state.result = 0;
    // Set only once the controls are filled: setting them can itself send change notifications,
    // and controlChanged would then preview options that are half old, half new. The call below
    // shows the complete set once.
    state.filled = true;
    updatePreview(dialog, state);
    return 0;
}

// Every way of closing stores the controls into settings 29 to 32, then dismisses.
MRESULT close(HWND dialog, RenameDialogState& state) {
    SettingsRegistry& settings = state.settings;
    settings.setString(SettingRenameTemplate, templateOf(dialog).c_str());
    settings.setFlag(SettingRenameLimitLength, isChecked(dialog, IdLimitLength) ? 1 : 0);
    settings.setFlag(SettingRenameReplaceSpaces, isChecked(dialog, IdReplaceSpaces) ? 1 : 0);
    bool valid = false;
    // Unlike the preview, this query lets the spin button update its own text when the value is
    // valid.
    LONG length = lengthOf(dialog, SPBQ_UPDATEIFVALID, valid);
    settings.setInt(SettingRenameLength, valid ? length : DefaultLength);
    WinDismissDlg(dialog, state.result);
    return 0;
}

MRESULT command(HWND dialog, RenameDialogState& state, USHORT id) {
    if (id == CmdRename || id == CmdCancel) {
        state.result = id == CmdRename ? 1 : 0;
        // WinSendMsg returns only after close has run, and close passes state.result to
        // WinDismissDlg, so the result has to be set before this call.
        WinSendMsg(dialog, WM_CLOSE, 0, 0);
    }
    return 0; // every other command (Esc's DID_CANCEL among them) is ignored
}

// A change in any of the four option controls shows the preview again.
void controlChanged(HWND dialog, const RenameDialogState& state, USHORT id, USHORT code) {
    // Each control type reports a change with its own code, so the id and the code are tested
    // together; other notifications, such as focus changes, cause no preview.
    bool changed = (id == IdTemplate && code == EN_CHANGE) ||
                   ((id == IdLimitLength || id == IdReplaceSpaces) && code == BN_CLICKED) ||
                   (id == IdLength && code == SPBN_CHANGE);
    if (changed && state.filled)
        updatePreview(dialog, state);
}

MRESULT renameDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG)
        return initialise(dialog, *static_cast<RenameDialogState*>(PVOIDFROMMP(mp2)));
    RenameDialogState* state = stateOf(dialog);
    // Messages that arrive before WM_INITDLG find no state and get the default handling.
    if (state == nullptr)
        return WinDefDlgProc(dialog, msg, mp1, mp2);
    switch (msg) {
    case WM_COMMAND:
        return command(dialog, *state, SHORT1FROMMP(mp1));
    case WM_CONTROL:
        // The low half of mp1 is the control's id, the high half its notification code.
        controlChanged(dialog, *state, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return 0;
    case WM_CLOSE:
        return close(dialog, *state);
    default:
        return WinDefDlgProc(dialog, msg, mp1, mp2);
    }
}

} // namespace

ULONG RenameDialog(HWND owner, SettingsRegistry& settings, RenamePreview& preview) {
    RenameDialogState state{settings, preview, 0, false};
    HWND dialog =
        WinLoadDlg(HWND_DESKTOP, owner, renameDialogProc, languageModuleHandle, DialogId, &state);
    if (dialog == 0)
        return 0;
    processDialogWithKeys(dialog, DialogId);
    // The state lives in this function, so the result is still readable after the dialog is
    // dismissed; it stays 0 unless CmdRename was chosen.
    return state.result;
}
