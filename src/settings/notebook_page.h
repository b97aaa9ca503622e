// What the four pages of the settings notebook share: one window procedure driven by a table
// of the page's own steps, and the control helpers the pages use. Internal to the notebook.
#pragma once

#include "platform/os2types.h"

#include <span>

class AppSettings;

namespace nb {

// A page's own steps; the ones a page does not need are null.
struct PageSteps {
    void (*prepare)(HWND page, AppSettings& settings);       // WM_INITDLG, before the first refresh
    void (*refresh)(HWND page, const AppSettings& settings); // controls := settings
    void (*store)(HWND page, AppSettings& settings);         // settings := controls
    void (*started)(HWND page, const AppSettings& settings); // after the first refresh
    void (*control)(HWND page, USHORT id, USHORT code);      // a WM_CONTROL notification
};

// The page procedure: WM_INITDLG keeps the AppSettings (the creation parameter) in QWL_USER,
// prepares, refreshes and starts the page; WM_COMMAND DID_CANCEL is posted to the notebook
// dialog, other commands do nothing; UM_REFRESHPAGE refreshes; WM_DESTROY stores.
MRESULT pageProcedure(const PageSteps& steps, HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);

// Check boxes and radio buttons of a page: the check state as 0 or 1, set and read.
void setCheck(HWND page, USHORT id, LONG on);
LONG queryCheck(HWND page, USHORT id);
// BM_CLICK on a control, as a person's click.
void clickControl(HWND page, USHORT id);
void enableControl(HWND page, USHORT id, bool enable);

// A check box that shows a flag setting.
struct FlagBox {
    USHORT control;
    USHORT setting;
};
// Each box := its flag, and each flag := its box.
void refreshFlags(HWND page, const AppSettings& settings, std::span<const FlagBox> boxes);
void storeFlags(HWND page, AppSettings& settings, std::span<const FlagBox> boxes);

} // namespace nb
