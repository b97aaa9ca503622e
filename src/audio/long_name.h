// The ".LONGNAME" extended attribute, recorded after a rename: on Linux the attribute
// "user..LONGNAME" holding the EAT_ASCII form of the name. Internal to the audio room.
#pragma once

#include <string>
#include <vector>

// Name of the attribute in the user namespace.
constexpr const char* LongNameAttribute = "user..LONGNAME";
// Value type word of an ASCII text attribute.
constexpr unsigned EatAscii = 0xFFFD;

// The file-name part of path (after its last "/") without its extension; the extension
// begins at the last dot that is not the name's first character.
std::string longNameText(const char* path);

// The attribute value: 0xFFFD, the text length, the text; 16-bit words little-endian.
// Texts longer than 65535 bytes are cut.
std::vector<unsigned char> longNameValue(const std::string& text);

// True when the attribute of path (a link itself, not followed) holds the value writeLongName
// would write.
bool longNameRecorded(const char* path);

// Writes the attribute of path from its name, on a symbolic link the link itself. False (errno
// set) when the file system refuses, for example without user extended attributes, and on a
// link where links carry none (Linux: EPERM).
bool writeLongName(const char* path);
