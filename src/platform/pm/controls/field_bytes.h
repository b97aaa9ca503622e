// How a field counts its text against its limit: in bytes of its code page (EM_SETCODEPAGE),
// or, without one, in the model's own bytes. Internal to controls/.
//
// A character here is a valid UTF-8 sequence or, in a text that is not valid UTF-8, any other
// single byte; texts are only ever cut and joined between characters.
#pragma once

#include "platform/codepage/code_pages.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace controls {

// Bytes of the character at the start of text (1 for a byte that begins no valid character);
// 0 for an empty text.
std::size_t characterLength(std::string_view text);

// The bytes a character takes in the code page, or nothing when the code page cannot hold it.
// Without a code page, its own bytes.
std::optional<std::size_t> characterBytes(const CodePage* page, std::string_view character);

// The bytes a text takes in the code page; a character it cannot hold counts as one byte (as
// the byte that a mark of an undecodable byte stands for). Without a code page, text.size().
std::size_t textBytes(const CodePage* page, std::string_view text);

// The longest prefix of text that takes at most limit bytes in the code page. Without a code
// page, cutToBytes (control_util.h) as it always was.
std::string_view cutToLimit(const CodePage* page, std::string_view text, std::size_t limit);

} // namespace controls
