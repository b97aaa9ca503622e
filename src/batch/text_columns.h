// How many columns of a fixed-width font a UTF-8 text takes up, so that the list file's columns
// line up whatever letters they hold.
#pragma once

#include "platform/os2types.h"

#include <string_view>

// The columns of text: a character takes one, a wide East Asian letter (CJK ideographs, kana,
// Hangul, full-width forms) two, a combining mark or a zero-width character none. A byte that
// begins no valid character takes one, as an editor shows one mark for it.
ULONG textColumns(std::string_view text);
