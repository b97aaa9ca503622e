// The self-closing notice: dialog 6 of the language module, which closes itself after 40 ms per
// character of its text (characterCount), or at once on a click of either mouse button.
#pragma once

#include "platform/os2types.h"

constexpr ULONG TimedNoticeDialogId = 6;
constexpr ULONG TimedNoticeTextId = 103; // the text control of dialog 6
constexpr ULONG TimedNoticeTimerId = 0x7FFE;
constexpr ULONG TimedNoticeMsPerCharacter = 40;

// The notice's window procedure: centres the dialog on the desktop at WM_INITDLG; any WM_TIMER
// and a press of mouse button 1 or 2 send WM_CLOSE; WM_CLOSE stops the timer and dismisses the
// dialog with 1; everything else goes to WinDefDlgProc.
MRESULT TimedNotice(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

// Loads dialog 6 from the language module (owned by the active window), sets its title to
// caption and its text control to text, starts the timer and runs the dialog modally until it
// closes, then destroys it. False, with nothing shown, when the dialog cannot be loaded.
bool showTimedNotice(PCSZ caption, PCSZ text);
