// Help instances: creation from a HELPINIT record, association with windows, the HM_ messages.
#include "platform/pm/help/help_manager.h"

#include "platform/dos/errors.h"
#include "platform/pm/help/help_internal.h"
#include "platform/pm/window_table.h"
#include "platform/resource_types.h"

#include <algorithm>

namespace {

constexpr const char* HelpInstanceClass = "HelpInstance";

// Loads the help table and every subtable it names; false when one is missing or damaged.
bool loadHelpTables(const HELPINIT& init, HelpTables& tables) {
    if (init.phtHelpTable == 0)
        return true;
    if ((init.phtHelpTable >> 16) != 0xFFFF)
        return false; // only the resource-id form names a table here
    // The low word is the id: 0xFFFF0064 names table 100.
    const USHORT id = static_cast<USHORT>(init.phtHelpTable);
    auto windows = decodeHelpTable(resourceBytes(init.hmodHelpTableModule, RT_HELPTABLE, id));
    if (!windows)
        return false;
    tables.windows = std::move(*windows);
    for (const HelpTableEntry& entry : tables.windows) {
        // Subtable 0 means the window has none, and it is never stored, so a later lookup of 0
        // finds nothing. Windows may share a subtable, which is then loaded once.
        if (entry.subtable == 0 || tables.subtables.count(entry.subtable))
            continue;
        auto items = decodeHelpSubTable(
            resourceBytes(init.hmodHelpTableModule, RT_HELPSUBTABLE, entry.subtable));
        if (!items)
            return false;
        tables.subtables[entry.subtable] = std::move(*items);
    }
    return true;
}

// The state of a new instance, or the HMERR_ code of what went wrong.
ULONG prepareInstance(const HELPINIT& init, HelpInstanceData& data) {
    if (init.cb < HELPINIT_SIZE || init.pszHelpLibraryName == nullptr ||
        *init.pszHelpLibraryName == '\0')
        return HMERR_INVALID_INIT;
    auto library = std::make_shared<HelpLibrary>();
    APIRET rc = loadHelpLibraryFile(init.pszHelpLibraryName, *library);
    if (rc == ERROR_BAD_FORMAT)
        return HMERR_BAD_LIB_FILE;
    if (rc != NO_ERROR)
        return HMERR_OPEN_LIB_FILE;
    if (!loadHelpTables(init, data.tables))
        return HMERR_LOAD_HELP_TABLE;
    data.library = std::move(library);
    data.title = init.pszHelpWindowTitle ? init.pszHelpWindowTitle : "";
    data.showPanelIds = init.fShowPanelId == CMIC_SHOW_PANEL_ID;
    return 0;
}

// Whether help asked in `window` reaches `ancestor` on its way up.
bool belongsTo(HWND window, HWND ancestor) {
    // Starts with the window itself, so a window belongs to itself; the walk ends when
    // helpParentOf yields something that is no window, such as 0.
    for (HWND w = window; WinIsWindow(0, w); w = helpParentOf(w)) {
        if (w == ancestor)
            return true;
    }
    return false;
}

// The associated window that help is about now: the one the active window belongs to, else
// the first one still alive; 0 when none is.
HWND currentAssociation(const HelpInstanceData& data) {
    HWND first = 0;
    HWND active = WinQueryActiveWindow(HWND_DESKTOP);
    // With unrelated windows A and B associated in that order and a dialog owned by B active, the
    // loop passes A and returns B. When the active window belongs to neither, the result is A.
    for (HWND window : data.associated) {
        if (!WinIsWindow(0, window))
            continue;
        if (belongsTo(active, window))
            return window;
        if (first == 0)
            first = window;
    }
    return first;
}

// Asks the window by a sent message, so its procedure runs before this returns; 0 stands both for
// no window and for no keys panel.
USHORT keysPanelOf(HWND window) {
    if (window == 0)
        return 0;
    return SHORT1FROMMR(WinSendMsg(window, HM_QUERY_KEYS_HELP, nullptr, nullptr));
}

ULONG displayHelp(HWND instance, MPARAM mp1, MPARAM mp2) {
    if (LONGFROMMP(mp2) != HM_RESOURCEID)
        return HMERR_INVALID_QUERY;
    HWND requester = currentAssociation(*helpInstanceData(instance));
    return showHelpView(instance, HelpView::panel, SHORT1FROMMP(mp1), requester);
}

ULONG keysHelp(HWND instance) {
    HWND window = currentAssociation(*helpInstanceData(instance));
    // Asked here to tell HMERR_NO_KEYS_HELP apart. When the panel exists, showHelpView sends the
    // query again for the request's keysPanel, so the window's handler runs twice for one
    // HM_KEYS_HELP.
    USHORT panel = keysPanelOf(window);
    if (panel == 0)
        return HMERR_NO_KEYS_HELP;
    return showHelpView(instance, HelpView::panel, panel, window);
}

ULONG showList(HWND instance, HelpView view) {
    return showHelpView(instance, view, 0, currentAssociation(*helpInstanceData(instance)));
}

ULONG setViewerText(HWND instance, MPARAM mp1, MPARAM mp2) {
    HelpInstanceData* data = helpInstanceData(instance);
    const bool known = data->texts.set(LONGFROMMP(mp1), static_cast<PCSZ>(PVOIDFROMMP(mp2)));
    return known ? 0 : HMERR_INVALID_QUERY;
}

MRESULT helpInstanceProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Messages sent while WinCreateWindow runs arrive before setControlData has attached the
    // state, so they go to the default procedure. The handlers below can then rely on the state
    // being there.
    if (!helpInstanceData(window))
        return WinDefWindowProc(window, msg, mp1, mp2);
    switch (msg) {
    case HM_DISPLAY_HELP:
        return MRFROMLONG(displayHelp(window, mp1, mp2));
    case HM_HELP_INDEX:
        return MRFROMLONG(showList(window, HelpView::index));
    case HM_HELP_CONTENTS:
        return MRFROMLONG(showList(window, HelpView::contents));
    case HM_KEYS_HELP:
        return MRFROMLONG(keysHelp(window));
    case HM_SET_VIEWER_TEXT:
        return MRFROMLONG(setViewerText(window, mp1, mp2));
    case WM_DESTROY:
        if (Driver* driver = currentDriver())
            driver->helpInstanceDestroyed(window);
        return nullptr;
    default:
        return WinDefWindowProc(window, msg, mp1, mp2);
    }
}

} // namespace

HelpInstanceData* helpInstanceData(HWND window) {
    if (windowClassName(window) != HelpInstanceClass)
        return nullptr;
    return dynamic_cast<HelpInstanceData*>(controlData(window));
}

ULONG showHelpView(HWND instance, HelpView view, USHORT panel, HWND requester) {
    HelpInstanceData* data = helpInstanceData(instance);
    if (data == nullptr)
        return HMERR_INVALID_QUERY;
    // Checked before the request is built, so an unknown id neither queries the associated window
    // nor reaches the driver.
    if (view == HelpView::panel && data->library->find(panel) == nullptr)
        return HMERR_PANEL_NOT_FOUND;
    HelpRequest request;
    request.instance = instance;
    request.requester = requester;
    request.title = data->title;
    request.library = data->library;
    request.view = view;
    request.panel = panel;
    // Queried anew for each view, so the answer follows the association that is current now. That
    // window need not be the requester: help from a dialog passes the dialog as requester, while
    // the associated window is asked for its keys panel.
    request.keysPanel = keysPanelOf(currentAssociation(*data));
    request.showPanelIds = data->showPanelIds;
    request.texts = data->texts;
    // Without a driver the call still returns 0: only a missing instance or panel counts as
    // failure.
    if (Driver* driver = currentDriver())
        driver->showHelp(request);
    return 0;
}

HWND WinCreateHelpInstance(HAB, HELPINIT* init) {
    if (init == nullptr)
        return 0;
    auto data = std::make_unique<HelpInstanceData>();
    // The library and tables are loaded before a window exists, so a failed load leaves nothing to
    // undo but data, which frees itself.
    init->ulReturnCode = prepareInstance(*init, *data);
    if (init->ulReturnCode != 0)
        return 0;
    WinRegisterClass(0, HelpInstanceClass, helpInstanceProc, 0, 0);
    HWND instance = WinCreateWindow(HWND_OBJECT, HelpInstanceClass, data->title.c_str(), 0, 0, 0, 0,
                                    0, 0, HWND_TOP, 0, nullptr, nullptr);
    if (instance == 0 || !setControlData(instance, std::move(data))) {
        init->ulReturnCode = HMERR_INVALID_INIT;
        return 0;
    }
    return instance;
}

BOOL WinDestroyHelpInstance(HWND helpInstance) {
    if (helpInstanceData(helpInstance) == nullptr)
        return FALSE;
    return WinDestroyWindow(helpInstance);
}

BOOL WinAssociateHelpInstance(HWND helpInstance, HWND window) {
    HelpInstanceData* data = helpInstanceData(helpInstance);
    if (data == nullptr || !WinIsWindow(0, window))
        return FALSE;
    // The window is erased from every instance, this one too. Associating it again therefore moves
    // it to the end of the list, which makes it the last choice when currentAssociation falls back
    // to the first live window.
    for (HWND other : allWindows()) {
        if (HelpInstanceData* d = helpInstanceData(other))
            std::erase(d->associated, window);
    }
    data->associated.push_back(window);
    return TRUE;
}

HWND helpParentOf(HWND window) {
    // The owner comes first since a dialog's parent is usually the desktop, while its owner is the
    // program window that carries the association.
    HWND owner = WinQueryWindow(window, QW_OWNER);
    return owner != 0 ? owner : WinQueryWindow(window, QW_PARENT);
}

HWND WinQueryHelpInstance(HWND window) {
    std::vector<HWND> instances;
    for (HWND w : allWindows()) {
        if (helpInstanceData(w))
            instances.push_back(w);
    }
    // The nearest window wins. For a dialog owned by frame F, with only F associated, the first
    // round finds nothing and the second returns F's instance.
    for (HWND w = window; WinIsWindow(0, w); w = helpParentOf(w)) {
        for (HWND instance : instances) {
            const std::vector<HWND>& associated = helpInstanceData(instance)->associated;
            if (std::find(associated.begin(), associated.end(), w) != associated.end())
                return instance;
        }
    }
    return 0;
}
