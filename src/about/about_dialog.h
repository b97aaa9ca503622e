// The about box: dialog 2 of the language module, closed by any command.
#pragma once

#include "platform/os2types.h"

constexpr ULONG AboutDialogId = 2;

// Shows the about box modally, owned by owner, and returns when it has been closed.
void AboutDialog(HWND owner);

// Window procedure of the about box: any WM_COMMAND dismisses the dialog with 0; WM_BUTTON1UP is
// swallowed; everything else goes to WinDefDlgProc.
MRESULT closeOnCommand(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);
