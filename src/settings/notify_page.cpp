// The notify page (dialog 41): which results are told, and how (setting 24).
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/notebook_ids.h"
#include "settings/notebook_page.h"
#include "settings/setting_ids.h"
#include "settings/settings_notebook.h"

namespace {

constexpr nb::FlagBox Flags[] = {{nb::IdNotifyLoad, SettingNotifyLoad},
                                 {nb::IdNotifySave, SettingNotifySave},
                                 {nb::IdNotifyRename, SettingNotifyRename},
                                 {nb::IdNotifyRemove, SettingNotifyRemove},
                                 {nb::IdNotifyList, SettingNotifyList}};

// The radio button of a style; as for the notices themselves, only its lowest 8 bits count
// and any value but 0 and 2 is the timed notice.
USHORT styleButton(LONG style) {
    switch (style & 0xFF) {
    case NotifyStyleMessageBox:
        return nb::IdStyleMessageBox;
    case NotifyStyleBeeps:
        return nb::IdStyleBeeps;
    default:
        return nb::IdStyleTimedNotice;
    }
}

LONG checkedStyle(HWND page) {
    if (nb::queryCheck(page, nb::IdStyleMessageBox))
        return NotifyStyleMessageBox;
    if (nb::queryCheck(page, nb::IdStyleBeeps))
        return NotifyStyleBeeps;
    return NotifyStyleTimedNotice;
}

void refresh(HWND page, const AppSettings& settings) {
    nb::refreshFlags(page, settings, Flags);
    nb::clickControl(page, styleButton(settings.getInt(SettingNotifyStyle)));
}

void store(HWND page, AppSettings& settings) {
    nb::storeFlags(page, settings, Flags);
    settings.setInt(SettingNotifyStyle, checkedStyle(page));
}

constexpr nb::PageSteps Steps = {nullptr, refresh, store, nullptr, nullptr};

} // namespace

MRESULT notifyPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return nb::pageProcedure(Steps, page, msg, mp1, mp2);
}
