// The toolbar: a row of push buttons under the menu bar, each showing one of the executable's
// bitmaps for a command of the main window, with the command's menu text as its tooltip.
#pragma once

#include "platform/os2types.h"

#include <string>
#include <string_view>

class Application;

// Builds the toolbar (control mw::IdToolbar) at the top of the main window, shown, and makes
// the window taller by its height; its buttons carry the ids of their commands and send them
// to the main window. Call once while the window is initialised, after its menu is loaded.
void createToolbar(Application& app);
// Shows or hides the toolbar (checking or unchecking menu item mw::CmdToggleToolbar) and makes
// the window taller or shorter by the toolbar's height, so that every other control keeps its
// place relative to the others.
void setToolbarVisible(Application& app, bool show);
// Enables or disables the toolbar button of a command; nothing for a command without one.
void enableToolbarButton(HWND window, USHORT command, bool enable);
// The tooltip shown for a menu item's text: the text without its mnemonic marker and without
// a trailing "...", followed by the key the text names in brackets ("~Add files...\tCtrl+O"
// gives "Add files (Ctrl+O)").
std::string tooltipOfMenuText(std::string_view text);
