// The standard file dialog with the texts of the language module's template 10000.
#pragma once

#include "platform/os2types.h"

struct FILEDLG;

// Id of the file dialog template of the language module.
constexpr USHORT CustomFileDialogId = 10000;

// Runs WinFileDlg owned by owner. With custom (setting 33), the dialog takes its texts from
// template 10000 of the language module through a dialog procedure that leaves everything
// else to WinDefFileDlgProc; a module without that template still gets the standard dialog.
// Returns what WinFileDlg returned (0: the dialog could not be shown).
HWND runFileDialog(HWND owner, FILEDLG& dialog, bool custom);
