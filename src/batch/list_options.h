// What the list file holds, as settings 15, 16, 18 and 36 say: the columns, header and footer,
// auto-sized columns, whether files without a tag get a line, and the character set its tag
// texts are read in.
#pragma once

#include "batch/list_columns.h"

#include <array>

class SettingsRegistry;
struct CodePage;

struct ListOptions {
    std::array<bool, ColumnCount> include{}; // setting 16, bytes 0 to 12
    bool header = false;                     // setting 16, byte 13
    bool footer = false;                     // setting 16, byte 14
    bool autoSize = true;                    // setting 15
    bool onlyTagged = false;                 // setting 18
    const CodePage* tagPage = nullptr;       // setting 36; nullptr: tag texts as their bytes

    bool anyColumn() const;
};

// The options the settings hold. A setting 16 of another length than 15 bytes counts as its
// default (the first eight columns, no header, no footer).
ListOptions listOptionsFrom(const SettingsRegistry& settings);
// Stores the options into settings 15, 16 and 18 (the tag character set is not the export's).
void storeListOptions(const ListOptions& options, SettingsRegistry& settings);
