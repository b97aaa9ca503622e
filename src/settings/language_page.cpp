// The language page (dialog 44): the language module (setting 4) and the help library
// (setting 34), each chosen from the files of its kind beside the executable.
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/notebook_ids.h"
#include "settings/notebook_page.h"
#include "settings/program_files.h"
#include "settings/setting_ids.h"
#include "settings/settings_notebook.h"

#include <string>

namespace {

struct FileList {
    USHORT control;
    USHORT setting;
    const char* extension;
};

constexpr FileList Lists[] = {{nb::IdLanguageList, SettingLanguage, ".dll"},
                              {nb::IdHelpList, SettingLanguageHelp, ".hlp"}};

// Entry texts are read into this many bytes, as the settings' own texts are short names.
constexpr USHORT EntryBufferSize = 256;

// A file name as the list shows it: without its extension, its first letter in upper case.
std::string entryText(std::string name) {
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = char(name[0] - 'a' + 'A');
    return name;
}

std::string itemText(HWND list, LONG index) {
    char text[EntryBufferSize] = "";
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(USHORT(index), EntryBufferSize), MPFROMP(text));
    return text;
}

void fill(HWND page, AppSettings&) {
    for (const FileList& list : Lists) {
        HWND box = WinWindowFromID(page, list.control);
        for (const std::string& file : programFiles(list.extension))
            WinSendMsg(box, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_END)),
                       MPFROMP(entryText(file).c_str()));
    }
}

// The first entry that is the setting's value ignoring case, else the first entry.
void refresh(HWND page, const AppSettings& settings) {
    for (const FileList& list : Lists) {
        HWND box = WinWindowFromID(page, list.control);
        const LONG count = LONG(LONGFROMMR(WinSendMsg(box, LM_QUERYITEMCOUNT, 0, 0)));
        LONG chosen = 0;
        for (LONG i = 0; i < count; ++i) {
            if (sameNameIgnoringCase(itemText(box, i), settings.getString(list.setting))) {
                chosen = i;
                break;
            }
        }
        if (count > 0)
            WinSendMsg(box, LM_SELECTITEM, MPFROMSHORT(USHORT(chosen)), MPFROMSHORT(TRUE));
    }
}

// The selected entry's text; a list without a selection leaves its setting as it is.
void store(HWND page, AppSettings& settings) {
    for (const FileList& list : Lists) {
        HWND box = WinWindowFromID(page, list.control);
        const SHORT selected = SHORT(
            SHORT1FROMMR(WinSendMsg(box, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST)), 0)));
        if (selected >= 0)
            settings.setString(list.setting, itemText(box, selected).c_str());
    }
}

// In start mode the choice takes effect at once, not at the next start.
void started(HWND page, const AppSettings& settings) {
    if (settings.startMode)
        nb::enableControl(page, nb::IdNextStartNote, false);
}

constexpr nb::PageSteps Steps = {fill, refresh, store, started, nullptr};

} // namespace

MRESULT languagePageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return nb::pageProcedure(Steps, page, msg, mp1, mp2);
}
