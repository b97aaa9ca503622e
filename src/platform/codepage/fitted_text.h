// A UTF-8 text put into a field of so many bytes of a code page (a tag's 30): encoded
// character by character and cut between characters where the next one no longer fits, with
// what was cut and what the code page cannot hold kept, so that a caller can show both.
#pragma once

#include "platform/codepage/code_pages.h"

#include <cstddef>
#include <string>
#include <string_view>

struct FittedText {
    std::string text;        // UTF-8: the part that fits, characters the page cannot hold included
    std::string bytes;       // text in the code page, "?" for each character it cannot hold
    std::string cutOff;      // UTF-8: what did not fit; "" when everything did
    std::string unencodable; // UTF-8: the characters of text the page cannot hold, in order
    bool cut() const { return !cutOff.empty(); }
    // True when bytes stand for text exactly: nothing needed a "?".
    bool encodable() const { return unencodable.empty(); }
};

// utf8 fitted into limit bytes of page. A character the page cannot hold (or a byte that is no
// UTF-8) counts as the one byte of its "?".
FittedText fitText(const CodePage& page, std::string_view utf8, std::size_t limit);
