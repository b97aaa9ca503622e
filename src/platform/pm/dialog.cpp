// Dialogs from templates and their modal loops.
#include "platform/pm/window_table.h"
#include "platform/resource_types.h"

namespace {
LONG px(SHORT units) {
    return dialogUnitsToPixelsX(units);
}
LONG py(SHORT units) {
    return dialogUnitsToPixelsY(units);
}

// The window is looked up again for each parameter, so a handle that names no window is passed
// over. When an id occurs twice, the later value wins.
void applyPresParams(HWND window, const std::vector<PresParamTemplate>& params) {
    for (const PresParamTemplate& p : params) {
        Window* w = findWindow(window);
        if (w)
            w->presParams[p.id] = p.value;
    }
}

// Each control goes in at HWND_BOTTOM, behind its earlier siblings, so the stacking order repeats
// the template order that keyboard navigation walks. The first failure stops the loop and leaves
// the controls already made for the caller to destroy with the dialog.
bool createControls(HWND dialog, const DialogTemplate& t) {
    for (const ControlTemplate& c : t.controls) {
        HWND control =
            WinCreateWindow(dialog, c.className.c_str(), c.text.c_str(), c.style, px(c.x), py(c.y),
                            px(c.cx), py(c.cy), dialog, HWND_BOTTOM, c.id, nullptr, nullptr);
        if (control == 0)
            return false;
        applyPresParams(control, c.presParams);
    }
    return true;
}

HWND firstTabStop(HWND dialog) {
    return WinEnumDlgItem(dialog, 0, EDI_FIRSTTABITEM);
}
} // namespace

// WS_VISIBLE is held back here and acted on only at the end, so the controls are built and
// WM_INITDLG runs while the dialog is hidden.
HWND WinCreateDlg(HWND parent, HWND owner, PFNWP dialogProc, const DialogTemplate& t,
                  PVOID createParam) {
    // A sizing border and the task list asked for among the frame-creation flags are the
    // frame's style too.
    const ULONG style = (t.style & ~WS_VISIBLE) |
                        ((t.frameFlags & FCF_SIZEBORDER) ? FS_SIZEBORDER : 0) |
                        ((t.frameFlags & FCF_TASKLIST) ? FS_TASKLIST : 0);
    HWND dialog = WinCreateWindow(parent, WC_FRAME, t.title.c_str(), style, px(t.x), py(t.y),
                                  px(t.cx), py(t.cy), owner, HWND_TOP, t.id, nullptr, nullptr);
    if (dialog == 0)
        return 0;
    Window* w = findWindow(dialog);
    w->isDialog = true;
    if (Driver* driver = currentDriver(); driver != nullptr && parent == HWND_DESKTOP)
        w->layoutFont = driver->dialogFont(); // the font its template is laid out for
    // Set only after WinCreateWindow has returned, so dialogProc does not see the messages sent
    // during creation.
    w->proc = dialogProc ? dialogProc : WinDefDlgProc;
    applyPresParams(dialog, t.presParams);
    if (!createControls(dialog, t)) {
        WinDestroyWindow(dialog);
        return 0;
    }
    // Placed before WM_INITDLG, so that a dialog procedure may still choose its own place.
    placeNewDialog(dialog);
    HWND first = firstTabStop(dialog);
    // Stored before WM_INITDLG as the default, which stays when the procedure returns FALSE.
    w->focusSave = first;
    // The dialog procedure may destroy the dialog, so from here on the window is looked up afresh
    // instead of through w.
    if (LONGFROMMR(WinSendMsg(dialog, WM_INITDLG, MPFROMHWND(first), createParam)) != 0) {
        // The procedure chose the focus itself.
        if (Window* d = findWindow(dialog);
            d && WinQueryFocus(HWND_DESKTOP) != 0 && frameOf(WinQueryFocus(HWND_DESKTOP)) == dialog)
            d->focusSave = WinQueryFocus(HWND_DESKTOP);
    }
    if (findWindow(dialog) && (t.style & WS_VISIBLE))
        WinShowWindow(dialog, TRUE);
    return findWindow(dialog) ? dialog : 0;
}

HWND WinLoadDlg(HWND parent, HWND owner, PFNWP dialogProc, HMODULE module, ULONG id,
                PVOID createParam) {
    std::optional<DialogTemplate> t = decodeDialog(resourceBytes(module, RT_DIALOG, id));
    if (!t)
        return 0;
    return WinCreateDlg(parent, owner, dialogProc, *t, createParam);
}

void deactivate(HWND frame); // focus.cpp

namespace {
// One pass of the loop: a posted message, else due timers, else the driver.
bool runOnce(HWND dialog) {
    // At most one message is dispatched per pass, so the caller can check between messages whether
    // the dialog was dismissed or destroyed. Timers are tried only when no message was waiting.
    if (dispatchOnePostedMessage() || postDueTimers())
        return true;
    Driver* driver = currentDriver();
    // Without a driver no input can come, which counts as abandoned and ends the loop.
    WaitResult r =
        driver ? driver->waitForInput(dialog, timeUntilNextTimer()) : WaitResult::abandoned;
    return r != WaitResult::abandoned;
}
} // namespace

ULONG WinProcessDlg(HWND dialog) {
    Window* w = findWindow(dialog);
    if (w == nullptr || !w->isDialog || w->inModalLoop)
        return DID_ERROR;
    // Read before the dialog is shown and activated, since that changes the answer.
    HWND previousActive = WinQueryActiveWindow(HWND_DESKTOP);
    // A dialog dismissed already, for example during WM_INITDLG, skips the loop and is not shown;
    // its stored result is returned.
    if (!w->dismissed) {
        WinShowWindow(dialog, TRUE);
        WinSetActiveWindow(HWND_DESKTOP, dialog);
        w->inModalLoop = true;
        notice(dialog, WindowChange::modalStart);
        // Any dispatched message may destroy the dialog, hence the new lookup on every pass; a
        // null w then yields DID_ERROR below.
        while ((w = findWindow(dialog)) != nullptr && !w->dismissed) {
            if (!runOnce(dialog)) {
                w = findWindow(dialog);
                if (w && !w->dismissed)
                    WinDismissDlg(dialog, DID_ERROR);
            }
        }
    }
    ULONG result = w ? w->dialogResult : DID_ERROR;
    if (w) {
        w->inModalLoop = false;
        // Cleared so that the same dialog can be run again.
        w->dismissed = false;
        notice(dialog, WindowChange::modalEnd);
    }
    // The activation goes back to the window active before the loop; when that was the dialog
    // itself (its WM_INITDLG took the focus), to its owner.
    if (previousActive == dialog)
        previousActive = w ? frameOf(w->owner) : 0;
    if (findWindow(previousActive) && previousActive != dialog && previousActive != HWND_DESKTOP)
        WinSetActiveWindow(HWND_DESKTOP, previousActive);
    else
        deactivate(dialog);
    return result;
}

// Only marks the dialog: WinProcessDlg leaves its loop at the next check. A result already given
// by WinDismissDlg is kept.
void endModalLoopOf(HWND window) {
    Window* w = findWindow(window);
    if (w && w->inModalLoop && !w->dismissed) {
        w->dismissed = true;
        w->dialogResult = DID_ERROR;
    }
}

// Returns to its caller at once; the modal loop ends when control gets back to its condition.
BOOL WinDismissDlg(HWND dialog, ULONG result) {
    Window* w = findWindow(dialog);
    if (w == nullptr || !w->isDialog)
        return FALSE;
    w->dismissed = true;
    w->dialogResult = result;
    WinShowWindow(dialog, FALSE);
    return TRUE;
}

ULONG WinDlgBox(HWND parent, HWND owner, PFNWP dialogProc, HMODULE module, ULONG id,
                PVOID createParam) {
    HWND dialog = WinLoadDlg(parent, owner, dialogProc, module, id, createParam);
    if (dialog == 0)
        return DID_ERROR;
    ULONG result = WinProcessDlg(dialog);
    WinDestroyWindow(dialog);
    return result;
}

bool isModalLoopRunning(HWND dialog) {
    Window* w = findWindow(dialog);
    return w != nullptr && w->inModalLoop;
}
