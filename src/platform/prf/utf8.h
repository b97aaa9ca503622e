// UTF-8 validation for the profile writer, which copies valid sequences and escapes the rest.
#pragma once

#include <cstddef>
#include <string_view>

// Length (2 to 4) of the valid, shortest-form UTF-8 sequence of a code point up to U+10FFFF
// (no surrogates) that starts s; 0 when s does not start with one. ASCII gives 0 as well.
std::size_t utf8SequenceLength(std::string_view s);
