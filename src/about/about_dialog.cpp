/*
 * Runs the about box through WinDlgBox, which loads, shows and destroys the dialog in one call, so
 * no window handle is left to clean up.
 */
#include "about/about_dialog.h"

#include "base/globals.h"
#include "platform/pm/pmwin.h"

void AboutDialog(HWND owner) {
    WinDlgBox(HWND_DESKTOP, owner, closeOnCommand, languageModuleHandle, AboutDialogId, nullptr);
}

MRESULT closeOnCommand(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    switch (message) {
    case WM_COMMAND:
        WinDismissDlg(window, 0);
        return MRFROMLONG(0);
    // Returning here keeps WinDefDlgProc from seeing the button release.
    case WM_BUTTON1UP:
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(window, message, mp1, mp2);
    }
}
