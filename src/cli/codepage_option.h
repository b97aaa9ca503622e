// The tag character set of a tarvo-cli command: the one --codepage NAME names, else setting 36
// of the profile that -iDIR chooses (read only; a profile that cannot be used gives the
// default, ISO-8859-1).
#pragma once

#include "cli/command_line.h"

#include <string>

struct CodePage;
class SettingsRegistry;

// The option that names the tag character set.
inline constexpr const char* CodePageOption = "--codepage";

// The code page --codepage names, else settings' setting 36 (profile read when settings is
// nullptr). nullptr with message set when the name is no code page.
const CodePage* commandCodePage(const CommandLine& line, const SettingsRegistry* settings,
                                std::string& message);
