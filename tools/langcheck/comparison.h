// The check that every language module defines the same ids, so that the modules cannot drift
// apart: the same resources (dialogs, menus, accelerator tables, pointers ...), the same
// strings with the same conversions in the same order (a caller formats the same values into
// every translation), the same controls in each dialog (id, class and kind), the same items in
// each menu (id, submenu, style and attributes) and the same commands in each accelerator
// table. The keys of a table and every text may differ.
#pragma once

#include "module_contents.h"

#include <string>
#include <vector>

// One line per difference, naming the id, the module that lacks it or differs, and a module
// that has it; empty when the modules agree.
std::vector<std::string> moduleDifferences(const std::vector<ModuleContents>& modules);

// The conversions of a format text in order, with their flags and length ("%-3lu x %s" gives
// "lu s"); "%%" is none. A "%" at the end gives "?".
std::string formatConversions(const std::string& text);
