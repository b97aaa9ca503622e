// The extras page (dialog 43): six switches, the tag character set (setting 36), the genres
// file (setting 3) and the player command (setting 8). The entry fields take a whole path of
// 259 bytes, so that opening the notebook and closing it never cuts what the settings hold.
#include "base/globals.h"
#include "base/resource_string.h"
#include "platform/codepage/code_pages.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/notebook_ids.h"
#include "settings/notebook_page.h"
#include "settings/setting_ids.h"
#include "settings/settings_notebook.h"
#include "settings/tag_codepage.h"

namespace {

constexpr nb::FlagBox Flags[] = {{nb::IdFilenameToTitle, SettingFilenameToTitle},
                                 {nb::IdCustomFileDialog, SettingCustomFileDialog},
                                 {nb::IdNoInvalidMp3Warning, SettingNoInvalidMp3Warning},
                                 {nb::IdOnlyReadonly, SettingOnlyReadonly},
                                 {nb::IdTagId3v2Files, SettingTagId3v2Files},
                                 {nb::IdJournal, SettingJournal}};

struct TextField {
    USHORT control;
    USHORT setting;
};

constexpr TextField Fields[] = {{nb::IdGenresFile, SettingGenresFile},
                                {nb::IdPlayerCommand, SettingPlayerCommand}};

// The code pages in their order, each under the module's name for it.
void fillCodePages(HWND page) {
    HWND box = WinWindowFromID(page, nb::IdTagCodePage);
    for (const CodePage& codePage : codePages()) {
        ResourceString name(ULONG(nb::StrFirstCodePage + codePageIndex(codePage)));
        WinSendMsg(box, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_END)),
                   MPFROMP(name.text[0] != '\0' ? name.text : codePage.displayName));
    }
}

void prepare(HWND page, AppSettings&) {
    for (const TextField& field : Fields)
        WinSendDlgItemMsg(page, field.control, EM_SETTEXTLIMIT, MPFROMSHORT(MaxPathLength), 0);
    fillCodePages(page);
}

void refresh(HWND page, const AppSettings& settings) {
    nb::refreshFlags(page, settings, Flags);
    for (const TextField& field : Fields)
        WinSetDlgItemText(page, field.control, settings.getString(field.setting));
    const USHORT chosen = USHORT(codePageIndex(tagCodePageOf(settings)));
    WinSendDlgItemMsg(page, nb::IdTagCodePage, LM_SELECTITEM, MPFROMSHORT(chosen),
                      MPFROMSHORT(TRUE));
}

// The chosen code page, unless none is chosen.
void storeCodePage(HWND page, AppSettings& settings) {
    const LONG chosen = LONG(SHORT1FROMMR(WinSendDlgItemMsg(
        page, nb::IdTagCodePage, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST)), 0)));
    if (chosen >= 0 && std::size_t(chosen) < codePages().size())
        setTagCodePage(settings, codePages()[std::size_t(chosen)]);
}

void store(HWND page, AppSettings& settings) {
    nb::storeFlags(page, settings, Flags);
    storeCodePage(page, settings);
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
