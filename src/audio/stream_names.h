// Process-wide names of stream properties. Entries marked below start as built-in English
// texts; a front end replaces them with the strings of its language module (fillStreamNames).
#pragma once

#include "platform/os2types.h"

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

// The text of a string id of the front end's language module; empty or nullptr when it has
// none.
using StringLookup = const char* (*)(ULONG id);

// Takes the marked entries from stringOf (called once at start-up, after the last load of the
// module, so the texts stay valid for the rest of the run). Strings the module lacks keep the
// built-in text.
void fillStreamNames(StringLookup stringOf);
