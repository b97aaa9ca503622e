/*
 * Runs a modal notice in which the timer and mouse clicks both lead to WM_CLOSE, so stopping the
 * timer and dismissing the dialog happen in one place. The texts are set and the timer started
 * before WinProcessDlg, which returns once WM_CLOSE has dismissed the dialog.
 */
#include "app/timed_notice.h"

#include "app/message_text.h"
#include "base/globals.h"
#include "platform/pm/pmwin.h"

namespace {

// Puts the dialog in the middle of the desktop; the divisions round toward zero.
void centreOnDesktop(HWND window) {
    SWP position{};
    WinQueryWindowPos(window, &position);
    LONG x = (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - position.cx) / 2;
    LONG y = (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - position.cy) / 2;
    // With SWP_MOVE alone, the zero sizes and HWND_TOP are ignored.
    WinSetWindowPos(window, HWND_TOP, x, y, 0, 0, SWP_MOVE);
}

} // namespace

MRESULT TimedNotice(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    switch (message) {
    case WM_INITDLG:
        centreOnDesktop(window);
        return MRFROMLONG(0);
    case WM_TIMER:
    case WM_BUTTON1DOWN:
    case WM_BUTTON2DOWN:
        WinSendMsg(window, WM_CLOSE, MPVOID(), MPVOID());
        return MRFROMLONG(0);
    case WM_CLOSE:
        WinStopTimer(anchorBlock, window, TimedNoticeTimerId);
        WinDismissDlg(window, 1);
        return MRFROMLONG(1);
    default:
        return WinDefDlgProc(window, message, mp1, mp2);
    }
}

bool showTimedNotice(PCSZ caption, PCSZ text) {
    HWND dialog = WinLoadDlg(HWND_DESKTOP, WinQueryActiveWindow(HWND_DESKTOP), TimedNotice,
                             languageModuleHandle, TimedNoticeDialogId, nullptr);
    if (dialog == NULLHANDLE)
        return false;
    WinSetWindowText(dialog, caption);
    WinSetDlgItemText(dialog, TimedNoticeTextId, text);
    // A text of 50 characters gives 50 * 40 = 2000 ms.
    ULONG timeout = TimedNoticeMsPerCharacter * characterCount(text);
    WinStartTimer(anchorBlock, dialog, TimedNoticeTimerId, timeout);
    WinProcessDlg(dialog);
    // WinDismissDlg ends the modal loop but leaves the window in existence.
    WinDestroyWindow(dialog);
    return true;
}
