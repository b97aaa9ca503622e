// The mnemonics of one language module: a "~" before a letter or digit in the texts of a
// dialog's buttons and static texts (the dialog manager's mnemonics) and of menu items. Within
// a dialog together with the bar of its menu (the menu of the dialog's window id), and within
// each submenu, no two may share a letter, or Alt and that letter reaches only the first. The
// same holds for the settings notebook (dialog 4) together with each of its pages (41 to 44),
// which share one window on the screen. The letter must be ASCII: the keyboard gives the
// dialog manager single bytes.
#pragma once

#include "module_contents.h"

#include <string>
#include <vector>

// One line per problem, naming the module, the dialog or menu, the controls or items and the
// letter; empty when there is none.
std::vector<std::string> mnemonicProblems(const ModuleContents& module);
