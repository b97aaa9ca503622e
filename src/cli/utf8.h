// UTF-8 as tarvo-cli meets it in tag texts and file names: bytes that may or may not be UTF-8.
#pragma once

#include <cstddef>
#include <string_view>

// Length of the valid UTF-8 sequence of two to four bytes at the start of text, or 0 when it
// does not begin with one (an ASCII byte, a lone or cut sequence, overlong forms, surrogates
// and values above U+10FFFF are not valid).
std::size_t utf8SequenceLength(std::string_view text);
