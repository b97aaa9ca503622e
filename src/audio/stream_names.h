// Process-wide names of stream properties. Entries marked below start as built-in English
// texts and are replaced from the language module's string table by fillStreamNames.
#pragma once

#include <array>

// By versionCode: 0 (string 78), "MPEG 1", "MPEG 2", "MPEG 2.5".
extern std::array<const char*, 4> VersionNames;
// By layer: 0 (string 78, no header), "Layer 1", "Layer 2", "Layer 3".
extern std::array<const char*, 4> LayerNames;
// By emphasis: 0 (string 79), "50/15ms", "???", "CITT j. 17".
extern std::array<const char*, 4> EmphasisNames;
// By channel-mode code: strings 80, 81, 82, 83.
extern std::array<const char*, 4> ChannelModeNames;
// Name of a genre number without a name: "(unknown)", replaced by string 103.
extern const char* UnknownText;

// Takes the marked entries from the current language module (called once at start-up, after
// the last load of the module, so the texts stay valid). Strings the module lacks keep the
// built-in text.
void fillStreamNames();
