// What a language module defines, read back from its library file, so that the modules can be
// compared id by id.
#pragma once

#include "platform/os2types.h"
#include "platform/pm/templates.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct ModuleContents {
    std::string name; // the file name ("deutsch.dll"), as messages name the module
    // Type and id of every resource except the string bundles.
    std::set<std::pair<ULONG, ULONG>> resources;
    // The strings the module has by id; an entry that holds only its NUL is no string.
    std::map<ULONG, std::string> strings;
    std::map<ULONG, DialogTemplate> dialogs;
    std::map<ULONG, std::vector<MenuItem>> menus;
    std::map<ULONG, std::vector<AccelEntry>> accelTables;
};

// Reads the library file at path into module. False, with the reason, when the file cannot be
// read, is not a resource library, or holds a damaged dialog, menu, table or string bundle.
bool readModule(const std::string& path, ModuleContents& module, std::string& reason);

// The name of a resource type for messages: "dialog", "menu", "accelerator table" ...
std::string resourceKindName(ULONG type);
