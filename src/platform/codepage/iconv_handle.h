// Conversion descriptors of iconv, opened once per code page and direction and kept for the
// thread's lifetime (opening one costs far more than converting a short text). Internal to
// codepage/.
#pragma once

#include "platform/codepage/code_pages.h"

#include <cstddef>
#include <string>
#include <string_view>

enum class Direction { decode, encode }; // from the code page to UTF-8, and back

struct IconvResult {
    bool complete = false;     // every input byte was converted
    std::size_t consumed = 0;  // input bytes converted (where it stopped, when not complete)
    bool irreversible = false; // iconv converted something in a way that does not read back
};

// Converts input in the direction (no transliteration, nothing skipped), appending the output
// to out. Stops at the first input it cannot convert, or at an incomplete character at the
// end. A code page that iconv does not know converts nothing.
IconvResult iconvConvert(const CodePage& page, Direction direction, std::string_view input,
                         std::string& out);
