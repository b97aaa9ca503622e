// The help manager: a help instance shows the panels of a help library in the help viewer of
// the driver, for the windows associated with it.
//
// A help instance is a window (an object window of its own class): the program sends it the
// HM_ messages (messages.h). Help for the window or control that has the focus (F1, which the
// dialog manager turns into WM_HELP), for a help push button (BS_HELP) and for a menu item of
// style MIS_HELP comes as WM_HELP to a dialog; the default dialog procedure hands it to the
// instance associated with the dialog or with a window it belongs to, which looks the panel up
// in its help table (help_table.h). Viewer texts and the panels come from the library; the
// viewer itself is the driver's (Driver::showHelp).
//
// Messages of a help instance, each returning 0 when done, else an HMERR_ code:
//   HM_DISPLAY_HELP   mp1: the panel's resource id (SHORT1), mp2: HM_RESOURCEID. Shows it.
//   HM_HELP_INDEX     shows the index (every panel title, sorted)
//   HM_HELP_CONTENTS  shows the contents tree
//   HM_KEYS_HELP      asks the associated window HM_QUERY_KEYS_HELP and shows the panel its
//                     answer names (SHORT1 of the result; 0: it has no keys help)
// Each one shows the viewer of the instance (created on first use, raised after).
//   HM_SET_VIEWER_TEXT (ours) mp1: which of the viewer's own texts (HVT_*, help_viewer_texts.h),
//                     mp2: the text (UTF-8; null or empty: the English one). Shows nothing;
//                     the viewer has it from the next request on. HMERR_INVALID_QUERY for an
//                     unknown HVT_ value.
#pragma once

#include "platform/os2types.h"
#include "platform/pm/help/help_viewer_texts.h"

// The help manager's failure codes (HELPINIT.ulReturnCode, HM_ message results).
constexpr ULONG HMERR_INVALID_INIT = 0x1001;  // a record shorter than HELPINIT_SIZE, no library
constexpr ULONG HMERR_OPEN_LIB_FILE = 0x1002; // the library file cannot be opened or read
constexpr ULONG HMERR_BAD_LIB_FILE = 0x1003;  // the library file is damaged or not a library
constexpr ULONG HMERR_LOAD_HELP_TABLE =
    0x1004; // the help table or a subtable is missing or damaged
constexpr ULONG HMERR_PANEL_NOT_FOUND = 0x1005; // the library has no panel of that id
constexpr ULONG HMERR_NO_KEYS_HELP = 0x1006;    // the associated window names no keys panel
constexpr ULONG HMERR_INVALID_QUERY = 0x1007;   // a panel named other than by resource id

// HELPINIT.fShowPanelId: whether the viewer shows each panel's id before its title.
constexpr ULONG CMIC_HIDE_PANEL_ID = 0;
constexpr ULONG CMIC_SHOW_PANEL_ID = 1;

// The record's size as the platform counts it (eleven 4-byte fields); cb must be at least this.
constexpr ULONG HELPINIT_SIZE = 44;

// The help table of HELPINIT in its resource-id form: 0xFFFF in the high word, the id of the
// table (in module hmodHelpTableModule) in the low word.
constexpr ULONG helpTableFromId(USHORT id) {
    return 0xFFFF0000u | id;
}

struct HELPINIT {
    ULONG cb = 0;                         // HELPINIT_SIZE
    ULONG ulReturnCode = 0;               // 0 on input; an HMERR_ code after a failure
    PCSZ pszTutorialName = nullptr;       // not used (there is no tutorial)
    ULONG phtHelpTable = 0;               // helpTableFromId(id), or 0 for no help table
    HMODULE hmodHelpTableModule = 0;      // the module of the help table (0: the executable)
    HMODULE hmodAccelActionBarModule = 0; // not used: the viewer has its own keys and commands
    ULONG idAccelTable = 0;               // not used
    ULONG idActionBar = 0;                // not used
    PCSZ pszHelpWindowTitle = nullptr;    // the viewer's title (null: empty)
    ULONG fShowPanelId = CMIC_HIDE_PANEL_ID;
    PCSZ pszHelpLibraryName = nullptr; // the path of the help library file (one file)
};

// A complete record for one library file: the help table (helpTableFromId, or 0) found in
// module, the viewer's title, every other field as above.
constexpr HELPINIT helpInitFor(PCSZ library, ULONG helpTable, HMODULE module, PCSZ title) {
    HELPINIT init;
    init.cb = HELPINIT_SIZE;
    init.phtHelpTable = helpTable;
    init.hmodHelpTableModule = module;
    init.pszHelpWindowTitle = title;
    init.pszHelpLibraryName = library;
    return init;
}

// Loads the help library (checked whole) and the help table with its subtables, and creates a
// help instance. Returns its window, and ulReturnCode 0. On failure returns 0 and sets
// ulReturnCode (nothing when the record is null): HMERR_INVALID_INIT, HMERR_OPEN_LIB_FILE,
// HMERR_BAD_LIB_FILE, HMERR_LOAD_HELP_TABLE.
HWND WinCreateHelpInstance(HAB hab, HELPINIT* init);
// Closes the viewer of the instance and frees it; FALSE when it is not a help instance.
BOOL WinDestroyHelpInstance(HWND helpInstance);
// Associates the window (usually a program's main window) with the instance: help asked in it,
// and in the dialogs it owns, goes to the instance. A window has one instance at most; a new
// association replaces the old. FALSE (and nothing changes) when helpInstance is not a help
// instance (also 0) or window is not a window.
BOOL WinAssociateHelpInstance(HWND helpInstance, HWND window);
// The instance that help asked in the window goes to (its own association, else that of the
// window it belongs to: its owner, else its parent, and so on), or 0.
HWND WinQueryHelpInstance(HWND window);
