// The texts the screen shows of its own around the program's windows: the menu that a right
// click on a window's background opens, offering the window's colour and font. The program
// gives them in its language with WinSetScreenText, "~" before the mnemonic as in its menus;
// until then, and for a text given empty, the English ones.
#pragma once

#include "platform/os2types.h"

#include <string>

// Which text (the first argument of WinSetScreenText).
enum : ULONG {
    STX_COLOURITEM, // the menu item that opens the colour chooser ("~Colour...")
    STX_FONTITEM,   // the menu item that opens the font chooser ("~Font...")
    STX_COUNT
};

// Gives the text of that kind; null or empty brings the English one back. FALSE (and nothing
// changes) for an unknown kind. The texts last until WinTerminate.
BOOL WinSetScreenText(ULONG which, PCSZ text);

// The text of that kind as the screen shows it (drivers): the one given, else the English one;
// "" for an unknown kind.
const std::string& screenText(ULONG which);
