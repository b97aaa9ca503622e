// The character set of ID3v1 texts that setting 36 (Extras/TagCodepage) names.
#pragma once

#include "platform/codepage/code_pages.h"

class SettingsRegistry;

// The code page the setting names (any name findCodePage takes), or ISO-8859-1 when it names
// none that is known (a hand-edited profile): tags are then read as the world reads them.
const CodePage& tagCodePageOf(const SettingsRegistry& settings);
// Makes page the setting, under its own name.
void setTagCodePage(SettingsRegistry& settings, const CodePage& page);
