/*
 * Runs the shared life of a notebook page: one window procedure receives the messages and calls
 * the steps in the page's table. The settings pointer kept in the window is the shared state, and
 * until it is set no other message reaches a step. Values go from settings to controls at each
 * refresh and come back when the window is destroyed.
 */
#include "settings/notebook_page.h"

#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/settings_notebook.h"

namespace nb {

namespace {

MRESULT initialise(const PageSteps& steps, HWND page, AppSettings& settings) {
    // Must come first: the refresh below re-enters pageProcedure, which finds the settings only
    // through this pointer and would skip the step without it.
    WinSetWindowPtr(page, QWL_USER, &settings);
    if (steps.prepare != nullptr)
        steps.prepare(page, settings);
    // Sent, not posted, so the controls are already filled when started runs.
    WinSendMsg(page, UM_REFRESHPAGE, 0, 0);
    if (steps.started != nullptr)
        steps.started(page, settings);
    return 0;
}

// Cancel pressed inside a page (or Esc there) cancels the whole notebook.
void command(const AppSettings& settings, MPARAM mp1, MPARAM mp2) {
    if (SHORT1FROMMP(mp1) == DID_CANCEL && settings.notebookWindow != 0)
        WinPostMsg(settings.notebookWindow, WM_COMMAND, mp1, mp2);
}

} // namespace

MRESULT pageProcedure(const PageSteps& steps, HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
    auto* settings = static_cast<AppSettings*>(WinQueryWindowPtr(page, QWL_USER));
    switch (msg) {
    case WM_INITDLG:
        return initialise(steps, page, *static_cast<AppSettings*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        if (settings != nullptr)
            command(*settings, mp1, mp2);
        return 0;
    case WM_CONTROL:
        if (settings != nullptr && steps.control != nullptr)
            steps.control(page, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        break;
    case UM_REFRESHPAGE:
        if (settings != nullptr)
            steps.refresh(page, *settings);
        return 0;
    case WM_DESTROY:
        // The store step reads the controls, so they must still exist when this message arrives.
        if (settings != nullptr)
            steps.store(page, *settings);
        break;
    default:
        break;
    }
    return WinDefDlgProc(page, msg, mp1, mp2);
}

void setCheck(HWND page, USHORT id, LONG on) {
    WinSendDlgItemMsg(page, id, BM_SETCHECK, MPFROMSHORT(on != 0 ? 1 : 0), 0);
}

LONG queryCheck(HWND page, USHORT id) {
    // Any nonzero state counts as on: the third state of a three-state box, 2, is read as 1.
    return LONGFROMMR(WinSendDlgItemMsg(page, id, BM_QUERYCHECK, 0, 0)) != 0 ? 1 : 0;
}

void clickControl(HWND page, USHORT id) {
    WinSendDlgItemMsg(page, id, BM_CLICK, MPFROMSHORT(FALSE), 0);
}

void enableControl(HWND page, USHORT id, bool enable) {
    WinEnableWindow(WinWindowFromID(page, id), enable ? TRUE : FALSE);
}

void refreshFlags(HWND page, const AppSettings& settings, std::span<const FlagBox> boxes) {
    for (const FlagBox& box : boxes)
        setCheck(page, box.control, settings.getFlag(box.setting));
}

void storeFlags(HWND page, AppSettings& settings, std::span<const FlagBox> boxes) {
    for (const FlagBox& box : boxes)
        settings.setFlag(box.setting, queryCheck(page, box.control));
}

} // namespace nb
