// What the list file holds, as settings 15, 16 and 18 say: the columns, header and footer,
// auto-sized columns, and whether files without a tag get a line.
#pragma once

#include "batch/list_columns.h"

#include <array>

class SettingsRegistry;

struct ListOptions {
    std::array<bool, ColumnCount> include{}; // setting 16, bytes 0 to 12
    bool header = false;                     // setting 16, byte 13
    bool footer = false;                     // setting 16, byte 14
    bool autoSize = true;                    // setting 15
    bool onlyTagged = false;                 // setting 18

    bool anyColumn() const;
};

// The options the settings hold. A setting 16 of another length than 15 bytes counts as its
// default (the first eight columns, no header, no footer).
ListOptions listOptionsFrom(const SettingsRegistry& settings);
// Stores the options into settings 15, 16 and 18.
void storeListOptions(const ListOptions& options, SettingsRegistry& settings);
