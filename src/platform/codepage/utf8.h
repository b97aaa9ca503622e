// UTF-8 sequences: validation, code points and their encoding. The profile writer copies valid
// sequences and escapes the rest; the code page conversions and the controls read characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Length (2 to 4) of the valid, shortest-form UTF-8 sequence of a code point up to U+10FFFF
// (no surrogates) that starts s; 0 when s does not start with one. ASCII gives 0 as well.
std::size_t utf8SequenceLength(std::string_view s);

// Length of the character that starts s: 1 for an ASCII byte, 2 to 4 for a valid sequence
// (as utf8SequenceLength), 0 when s is empty or its first byte begins no valid character.
std::size_t utf8CharacterLength(std::string_view s);

// True when the whole of s is valid UTF-8.
bool isValidUtf8(std::string_view s);

// The code point of the valid character of `length` bytes (utf8CharacterLength) at s.
char32_t utf8CodePoint(std::string_view s, std::size_t length);

// Appends the UTF-8 form of a code point up to U+10FFFF (not a surrogate).
void appendUtf8(std::string& out, char32_t codePoint);

// Length of the control character that starts s: 1 for a C0 control (below U+0020) or DEL,
// 2 for a C1 control (U+0080 to U+009F) in UTF-8; 0 for anything else, a lone byte 80 to 9F
// (no UTF-8) included.
std::size_t controlCharacterLength(std::string_view s);

// s with each control character (as controlCharacterLength finds them) replaced by one
// replacement byte; every other byte stays, valid UTF-8 or not.
std::string withoutControlCharacters(std::string_view s, char replacement);
