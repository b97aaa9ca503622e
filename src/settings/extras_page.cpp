// The extras page (dialog 43): four switches, the genres file (setting 3) and the player
// command (setting 8). The entry fields take a whole path of 259 bytes, so that opening the
// notebook and closing it never cuts what the settings hold.
#include "base/globals.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/notebook_ids.h"
#include "settings/notebook_page.h"
#include "settings/setting_ids.h"
#include "settings/settings_notebook.h"

namespace {

constexpr nb::FlagBox Flags[] = {{nb::IdFilenameToTitle, SettingFilenameToTitle},
                                 {nb::IdCustomFileDialog, SettingCustomFileDialog},
                                 {nb::IdNoInvalidMp3Warning, SettingNoInvalidMp3Warning},
                                 {nb::IdOnlyReadonly, SettingOnlyReadonly}};

struct TextField {
    USHORT control;
    USHORT setting;
};

constexpr TextField Fields[] = {{nb::IdGenresFile, SettingGenresFile},
                                {nb::IdPlayerCommand, SettingPlayerCommand}};

void prepare(HWND page, AppSettings&) {
    for (const TextField& field : Fields)
        WinSendDlgItemMsg(page, field.control, EM_SETTEXTLIMIT, MPFROMSHORT(MaxPathLength), 0);
}

void refresh(HWND page, const AppSettings& settings) {
    nb::refreshFlags(page, settings, Flags);
    for (const TextField& field : Fields)
        WinSetDlgItemText(page, field.control, settings.getString(field.setting));
}

void store(HWND page, AppSettings& settings) {
    nb::storeFlags(page, settings, Flags);
    for (const TextField& field : Fields) {
        char text[PathBufferSize] = "";
        WinQueryDlgItemText(page, field.control, sizeof text, text);
        settings.setString(field.setting, text);
    }
}

constexpr nb::PageSteps Steps = {prepare, refresh, store, nullptr, nullptr};

} // namespace

MRESULT extrasPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return nb::pageProcedure(Steps, page, msg, mp1, mp2);
}
