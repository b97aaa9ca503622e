// Converting texts between a code page and UTF-8, the form of every text of the window model.
// Both directions are exact: decoding shows every byte it cannot read as a mark and says which
// bytes those were, and encoding refuses what the code page cannot hold instead of replacing it.
#pragma once

#include "platform/codepage/code_pages.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// U+FFFD REPLACEMENT CHARACTER in UTF-8: how a decoded text shows each byte that could not be
// decoded. encodeText refuses it in every code page, so a mark never becomes bytes.
inline constexpr std::string_view UndecodableMark = "\xEF\xBF\xBD";

struct DecodedText {
    std::string text;                      // UTF-8
    std::vector<std::size_t> invalidBytes; // offsets of the bytes shown as marks, ascending
};

// Decodes bytes of the code page to UTF-8. A byte that begins no character of the code page,
// or whose character would not encode back to the same bytes, becomes one UndecodableMark and
// is listed; every other character is decoded. So when invalidBytes is empty, encodeText gives
// exactly these bytes back. Never fails.
DecodedText decodeText(const CodePage& page, std::string_view bytes);
// The text of decodeText appended to out, without the offsets: true when every byte was
// decoded (no mark was appended).
bool appendDecodedText(std::string& out, const CodePage& page, std::string_view bytes);

struct EncodedText {
    bool ok = false;
    std::string bytes;         // the text in the code page; empty unless ok
    std::size_t refusedAt = 0; // unless ok: offset in the UTF-8 text of the first character
                               // the code page cannot hold (or of the first byte that is not
                               // valid UTF-8, or of an UndecodableMark)
};

// Encodes a UTF-8 text to the code page, or refuses it at its first character that the code
// page cannot hold. When ok, decodeText(page, bytes) gives the text back without marks, and
// bytes.size() is what a byte limit of the code page counts.
EncodedText encodeText(const CodePage& page, std::string_view utf8);
