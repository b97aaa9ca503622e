// The main window procedure and the state of its commands.
#pragma once

#include "platform/os2types.h"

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
