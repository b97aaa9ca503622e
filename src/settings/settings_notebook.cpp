#include "settings/settings_notebook.h"

#include "base/globals.h"
#include "base/resource_string.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/notebook_ids.h"

#include <array>

namespace {

std::array<std::string, nb::PageCount> tabTexts;

struct PageDialog {
    ULONG id;
    PFNWP procedure;
};

// The pages in book order; the start notebook has only the last one.
constexpr PageDialog Pages[nb::PageCount] = {{nb::NotifyPageId, notifyPageProc},
                                             {nb::KeepPageId, keepPageProc},
                                             {nb::ExtrasPageId, extrasPageProc},
                                             {nb::LanguagePageId, languagePageProc}};
constexpr int LanguagePage = 3;

// Tab size in pixels.
constexpr USHORT TabWidth = 80;
constexpr USHORT TabHeight = 25;

// The pages have the dialog's background colour, and tabs of the notebook's own size.
void prepareNotebook(HWND book) {
    WinSendMsg(book, BKM_SETNOTEBOOKCOLORS, MPFROMLONG(ULONG(SYSCLR_DIALOGBACKGROUND)),
               MPFROMLONG(BKA_BACKGROUNDPAGECOLORINDEX));
    WinSendMsg(book, BKM_SETDIMENSIONS, MPFROM2SHORT(TabWidth, TabHeight),
               MPFROMSHORT(BKA_MAJORTAB));
}

ULONG insertPage(HWND book, int page) {
    const ULONG id = LONGFROMMR(
        WinSendMsg(book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST)));
    WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(id), MPFROMP(tabTexts[page].c_str()));
    return id;
}

// Inserts the pages first to last, then loads their dialogs into them; each page window gets
// the notebook's keys and goes into pageWindows.
void insertPages(AppSettings& settings, HWND book, HACCEL keys) {
    const int first = settings.startMode ? LanguagePage : 0;
    ULONG ids[nb::PageCount] = {};
    for (int page = first; page < nb::PageCount; ++page)
        ids[page] = insertPage(book, page);
    for (int page = first; page < nb::PageCount; ++page) {
        HWND window = WinLoadDlg(book, book, Pages[page].procedure, languageModuleHandle,
                                 Pages[page].id, &settings);
        settings.pageWindows[page] = window;
        if (window != 0 && keys != 0)
            WinSetAccelTable(anchorBlock, keys, window);
    }
    for (int page = first; page < nb::PageCount; ++page)
        WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(ids[page]),
                   MPFROMHWND(settings.pageWindows[page]));
}

void refreshPage(HWND book, ULONG page) {
    HWND window = HWND(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(page), 0)));
    if (window != 0)
        WinSendMsg(window, UM_REFRESHPAGE, 0, 0);
}

ULONG queryPageId(HWND book, ULONG reference, USHORT order) {
    const ULONG id = LONGFROMMR(
        WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(reference), MPFROM2SHORT(order, 0)));
    return id == BOOKERR_INVALID_PARAMETERS ? 0 : id;
}

// Cancel: every page shows the settings again, so that closing stores them unchanged.
void cancel(HWND dialog) {
    HWND book = WinWindowFromID(dialog, nb::IdNotebook);
    for (ULONG page = queryPageId(book, 0, BKA_FIRST); page != 0;
         page = queryPageId(book, page, BKA_NEXT))
        refreshPage(book, page);
    WinSendMsg(dialog, WM_CLOSE, 0, 0);
}

// Undo: the page on top shows the settings again. A key reaches the command also while the
// button is disabled (in start mode); it then does nothing, as the button would.
void undo(HWND dialog) {
    if (!WinIsWindowEnabled(WinWindowFromID(dialog, nb::IdUndo)))
        return;
    HWND book = WinWindowFromID(dialog, nb::IdNotebook);
    const ULONG top = queryPageId(book, 0, BKA_TOP);
    if (top != 0)
        refreshPage(book, top);
}

} // namespace

void loadTabTexts() {
    for (int page = 0; page < nb::PageCount; ++page)
        tabTexts[page] = ResourceString(nb::StrFirstTab + ULONG(page)).text;
}

const std::string& tabText(int page) {
    return tabTexts.at(std::size_t(page));
}

bool showStartNotebook(AppSettings& settings) {
    loadTabTexts();
    settings.runNotebook(HWND_DESKTOP, 1);
    return true;
}

ULONG AppSettings::runNotebook(HWND owner, LONG start) {
    // Giving the focus to OK before the modal loop activates the notebook, so the loop cannot
    // tell which window to hand the input back to: the window active now gets it back.
    const HWND previousActive = WinQueryActiveWindow(HWND_DESKTOP);
    startMode = start;
    HWND dialog = WinLoadDlg(HWND_DESKTOP, owner, notebookDialogProc, languageModuleHandle,
                             nb::NotebookDialogId, this);
    if (dialog == 0) {
        startMode = 0;
        return DID_ERROR;
    }
    notebookWindow = dialog;
    if (startMode) {
        WinEnableWindow(WinWindowFromID(dialog, nb::IdHelp), FALSE);
        WinEnableWindow(WinWindowFromID(dialog, nb::IdUndo), FALSE);
    }
    HWND book = WinWindowFromID(dialog, nb::IdNotebook);
    prepareNotebook(book);
    // One table for the dialog and its pages, released with them.
    HACCEL keys = WinLoadAccelTable(anchorBlock, languageModuleHandle, nb::NotebookKeys);
    insertPages(*this, book, keys);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, nb::IdOk));
    if (keys != 0)
        WinSetAccelTable(anchorBlock, keys, dialog);
    const ULONG result = WinProcessDlg(dialog);
    WinDestroyWindow(dialog); // every page stores its controls into the settings
    if (keys != 0)
        WinDestroyAccelTable(keys);
    for (HWND& page : pageWindows)
        page = 0;
    notebookWindow = 0;
    startMode = 0;
    if (previousActive != 0 && WinIsWindow(0, previousActive))
        WinSetActiveWindow(HWND_DESKTOP, previousActive);
    return result;
}

MRESULT notebookDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        WinSetWindowPtr(dialog, QWL_USER, PVOIDFROMMP(mp2));
        return 0;
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case nb::IdOk:
            WinSendMsg(dialog, WM_CLOSE, 0, 0);
            break;
        case DID_CANCEL:
            cancel(dialog);
            break;
        case nb::IdUndo:
            undo(dialog);
            break;
        default:
            break;
        }
        return 0;
    default:
        return WinDefDlgProc(dialog, msg, mp1, mp2);
    }
}
