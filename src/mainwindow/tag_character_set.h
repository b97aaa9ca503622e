// The View submenu "Tag character set": an item for each usual code page, whose command is
// CmdTagCodePageFirst plus the page's place in codePages(); the item of setting 36's code page
// is checked, so that the items act as one group of radio items.
#pragma once

#include "platform/os2types.h"

class Application;

// True for the command of a code page (whether or not the menu has an item for it).
bool isTagCharacterSetCommand(USHORT id);
// Makes the code page of the command the tag character set: the shown fields are drawn anew
// from their bytes, nothing is written.
void chooseTagCharacterSet(Application& app, USHORT id);
// Gives the tag fields setting 36's code page and checks its item, and only that one: at the
// start, and after the settings notebook, which may have chosen another.
void showTagCharacterSet(Application& app);
