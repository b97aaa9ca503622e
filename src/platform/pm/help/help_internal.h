// Internal to the help manager and the dialog manager: the state of a help instance, and the
// default handling of WM_HELP.
#pragma once

#include "platform/pm/help/help_request.h"
#include "platform/pm/help/help_table.h"
#include "platform/pm/window_class.h"

#include <memory>
#include <string>
#include <vector>

// The class state of a help instance window.
struct HelpInstanceData : ControlData {
    std::string title;
    std::shared_ptr<const HelpLibrary> library;
    HelpTables tables;
    bool showPanelIds = false;
    HelpViewerTexts texts;
    std::vector<HWND> associated; // in association order; may hold destroyed windows
};

// The state of a help instance, or nullptr when the window is not one.
HelpInstanceData* helpInstanceData(HWND window);

// The window that help asked in `window` goes to next when the window has none of its own:
// its owner, else its parent (0 above the desktop).
HWND helpParentOf(HWND window);

// Asks the driver to show the viewer of the instance (HelpView::panel: with that panel, which
// must exist). Returns 0, or HMERR_PANEL_NOT_FOUND (and shows nothing).
ULONG showHelpView(HWND instance, HelpView view, USHORT panel, HWND requester);

// WM_HELP that reached the default dialog procedure of `dialog`: shows the panel that the help
// table of the dialog's instance names (see help_manager.h). Returns 0 (nothing is dismissed).
MRESULT defaultHelpProcessing(HWND dialog, MPARAM mp1, MPARAM mp2);

// Loads a help library file, checked whole. Returns NO_ERROR, the codes of readLibraryFile
// for a file that cannot be read, or ERROR_BAD_FORMAT for a damaged one.
APIRET loadHelpLibraryFile(PCSZ fileName, HelpLibrary& library);
