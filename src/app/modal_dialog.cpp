/*
 * Ties an accelerator table's lifetime to one modal run of a dialog.
 */
#include "app/modal_dialog.h"

#include "base/globals.h"
#include "platform/pm/pmwin.h"

ULONG processDialogWithKeys(HWND dialog, ULONG keysId) {
    HACCEL keys = WinLoadAccelTable(anchorBlock, languageModuleHandle, keysId);
    if (keys != 0)
        WinSetAccelTable(anchorBlock, keys, dialog);
    ULONG result = WinProcessDlg(dialog);
    // WinProcessDlg leaves the dismissed window in existence, so it is destroyed here.
    WinDestroyWindow(dialog);
    if (keys != 0)
        WinDestroyAccelTable(keys);
    return result;
}
