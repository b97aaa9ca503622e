// The settings notebook: dialog 4 with a notebook control whose pages (dialogs 41 to 44) show
// the settings that have no place in the main window. A page copies the settings into its
// controls when it is filled and the controls back into the settings when it is destroyed, so
// closing the notebook applies the changes; Cancel first refills every page.
//
// AppSettings::runNotebook runs it (settings/app_settings.h).
#pragma once

#include "platform/os2types.h"
#include "platform/pm/messages.h"

#include <string>

class AppSettings;

// Sent to a page window without parameters: the page reloads every control from the settings.
constexpr ULONG UM_REFRESHPAGE = WM_USER + 1003;

// Takes the four tab texts (strings 97 to 100) from the language module now loaded. The
// Application does so at start, and the start notebook before it runs.
void loadTabTexts();
// The tab text of page 0 to 3, as loadTabTexts took it (empty before).
const std::string& tabText(int page);

// The start notebook, AppSettings' default startNotebookRunner: the tab texts, then the
// notebook in start mode over the desktop with only the language page. Returns true.
bool showStartNotebook(AppSettings& settings);

// Window procedures of the notebook dialog and of its pages.
MRESULT notebookDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT notifyPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT keepPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT extrasPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT languagePageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
