/*
 * Shows the standard file dialog, with the custom template when asked, and tries again without it
 * if no dialog appeared. The caller's structure is changed in place.
 */
#include "app/file_dialog.h"

#include "base/globals.h"
#include "platform/pm/pmwin.h"

namespace {

// The custom template changes only the texts; the standard behaviour does the rest.
MRESULT customFileDialogProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefFileDlgProc(window, msg, mp1, mp2);
}

} // namespace

HWND runFileDialog(HWND owner, FILEDLG& dialog, bool custom) {
    if (custom) {
        dialog.fl |= FDS_CUSTOM;
        dialog.usDlgId = CustomFileDialogId;
        dialog.hMod = languageModuleHandle;
        dialog.pfnDlgProc = customFileDialogProc;
    }
    HWND shown = WinFileDlg(HWND_DESKTOP, owner, &dialog);
    // Only a custom attempt is repeated; a plain one that fails returns 0 at once.
    if (shown == 0 && (dialog.fl & FDS_CUSTOM)) {
        dialog.fl &= ~FDS_CUSTOM;
        dialog.pfnDlgProc = nullptr;
        shown = WinFileDlg(HWND_DESKTOP, owner, &dialog);
    }
    return shown;
}
