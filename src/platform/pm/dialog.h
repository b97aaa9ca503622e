// Dialogs: built from a template of a resource library, run modally, dismissed with a result.
#pragma once

#include "platform/os2types.h"
#include "platform/pm/window.h"

struct DialogTemplate;

constexpr ULONG DID_OK = 1;
constexpr ULONG DID_CANCEL = 2;
constexpr ULONG DID_ERROR = 0xFFFF; // the result of a modal loop that could not run

// Builds the dialog `id` of the resource library `module` (0: the executable) with its
// controls (hidden until WinProcessDlg unless its template says WS_VISIBLE), sends
// WM_INITDLG (mp1 = the first tab stop, mp2 = createParam) and gives the focus to the first
// tab stop unless WM_INITDLG returned TRUE; returns the dialog window, or 0 when the
// template is missing or damaged or a control's class is unknown. A dialog of the desktop
// with an owner is placed before WM_INITDLG: where the person last moved a dialog of that id
// in this run, else centred over its owner's frame; every top-level dialog starts wholly on
// the screen.
HWND WinLoadDlg(HWND parent, HWND owner, PFNWP dialogProc, HMODULE module, ULONG id,
                PVOID createParam);
// WinLoadDlg from a template held in memory (templates.h), for dialogs built by code and tests.
HWND WinCreateDlg(HWND parent, HWND owner, PFNWP dialogProc, const DialogTemplate& dialog,
                  PVOID createParam);
// Shows the dialog and runs its modal loop until WinDismissDlg; returns the result given
// there, or DID_ERROR for a window that is not a dialog. The dialog is hidden, not destroyed.
ULONG WinProcessDlg(HWND dialog);
// WinLoadDlg, WinProcessDlg and WinDestroyWindow; DID_ERROR when it cannot be loaded.
ULONG WinDlgBox(HWND parent, HWND owner, PFNWP dialogProc, HMODULE module, ULONG id,
                PVOID createParam);
// Ends the modal loop of the dialog with this result and hides the dialog.
BOOL WinDismissDlg(HWND dialog, ULONG result);
// The dialog manager: WM_COMMAND dismisses with the command id, WM_CLOSE with DID_CANCEL,
// Esc sends WM_COMMAND DID_CANCEL from source CMDSRC_OTHER, Enter presses the default push button,
// Tab/Shift+Tab move through the tab stops in template order and the arrow keys through a group. F1
// sends WM_HELP, which goes to the help manager (help/help_manager.h) and dismisses nothing.
MRESULT WinDefDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2);
// Moves the focus to the next (or previous) tab stop or group item after `control`.
HWND WinEnumDlgItem(HWND dialog, HWND control, ULONG code);
constexpr ULONG EDI_FIRSTTABITEM = 0;
constexpr ULONG EDI_LASTTABITEM = 1;
constexpr ULONG EDI_NEXTTABITEM = 2;
constexpr ULONG EDI_PREVTABITEM = 3;
constexpr ULONG EDI_FIRSTGROUPITEM = 4;
constexpr ULONG EDI_LASTGROUPITEM = 5;
constexpr ULONG EDI_NEXTGROUPITEM = 6;
constexpr ULONG EDI_PREVGROUPITEM = 7;
