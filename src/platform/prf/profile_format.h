// The text form of a profile file:
//
//   [Section]
//   Key="text"        a string: its bytes and the NUL; escapes \\ \" \n \r \t and \xHH for the
//                     other bytes below 0x20, 0x7F and bytes that are not part of valid UTF-8
//   Key=#01000000     data: the bytes as pairs of hexadecimal digits
//
// Sections and keys keep the order in which they were first written. Blank lines, lines
// starting with ";" and a UTF-8 byte order mark at the start are ignored. Reading never fails: a
// line that is not understood is skipped, a key outside any section is skipped, and a key that
// appears twice keeps its last value.
#pragma once

#include "platform/prf/profile_data.h"

#include <string>
#include <string_view>

// The profile that text describes.
ProfileData parseProfile(std::string_view text);

// The text of the profile; parseProfile gives back exactly the same content.
std::string renderProfile(const ProfileData& data);

// The quoted form of a text (without its NUL) as the file holds it, quotes included.
std::string quoteProfileText(std::string_view text);

// Whether the name can be written as a section or a key and read back as the same name.
bool isValidSectionName(std::string_view name);
bool isValidKeyName(std::string_view name);
