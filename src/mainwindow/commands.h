// The main window procedure and the state of its commands.
#pragma once

#include "platform/dos/shell_command.h"
#include "platform/os2types.h"

#include <string>

class Application;

// Window procedure of the main dialog.
MRESULT mainWindowProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);
// Enables and disables buttons and menu items by the state of the current file.
void updateCommands(Application& app);
// Shows or hides the button column and widens or narrows the window by its width.
void setButtonsVisible(Application& app, bool show);
// Saves the current tag, then selects the next (forward) or previous entry, carrying values
// by the keep rules; beeps at either end of the list.
void stepFile(Application& app, bool forward);
// Command 51: runs the directory chooser from the work directory (setting 1) with its menu item
// disabled, and loads the directory chosen with OK.
void chooseAndLoadDirectory(Application& app);
// Command 65: hands the selected file to the player of setting 8 (or, without one, to the
// desktop's default application) through the shell, closing the file meanwhile; then shows
// the file again. Nothing happens while no entry is selected.
void startPlayer(Application& app, const std::string& shell = DefaultShell);
