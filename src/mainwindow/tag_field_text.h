// A text field of the tag between the tag's bytes and what the main window shows: each
// character shown with the bytes it stands for in the tag character set, followed through
// every edit, so that what the person did not change goes back into a tag byte for byte,
// whatever the bytes were (also bytes that the set cannot decode, which show as marks).
#pragma once

#include "platform/codepage/code_pages.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The text fields of a tag in the main window: title, artist, album, comment and year.
constexpr std::size_t TagFieldCount = 5;

class TagFieldText {
public:
    // An empty field of no code page.
    TagFieldText() = default;
    // bytes of a tag field (without its NUL) decoded in page.
    TagFieldText(const CodePage& page, std::string_view bytes);

    // UTF-8: each character decoded, one UndecodableMark for each byte that cannot be.
    const std::string& shown() const { return shown_; }
    // The bytes the shown characters stand for.
    std::string bytes() const;
    // The code page the field was filled in (nullptr for an empty field of none).
    const CodePage* page() const { return page_; }

    // Follows one edit of the field, whose text is now text: the longest start and end that
    // text shares with shown() keep their bytes, marks included; what lies between is encoded,
    // where a mark takes the byte of the next mark of the part it replaced (or stands for no
    // byte), and a character the code page cannot hold becomes "?" (the field refuses such
    // characters and marks as they are typed, so only a program's text can hold one, such as
    // the texts copied from an ID3v2 tag).
    void edit(std::string_view text);
    // The characters shown that stand for a "?" because the code page cannot hold them, in
    // order; "" when there are none.
    std::string substitutes() const;

private:
    struct Character {
        std::string text;  // UTF-8, or UndecodableMark
        std::string bytes; // in the code page
        bool mark;         // the mark of one byte that could not be decoded
        bool substitute;   // a character the code page cannot hold, standing for a "?"
    };
    std::vector<Character> encodeBetween(std::string_view text, std::size_t first,
                                         std::size_t last) const;

    const CodePage* page_ = nullptr;
    std::vector<Character> characters_;
    std::string shown_;
};

// The bytes of a text that the program puts into a field (a title made of a file name):
// every character the code page cannot hold and every byte that is not UTF-8 become "?", and
// the text is cut between characters to at most limit bytes.
std::string encodeForField(const CodePage& page, std::string_view utf8, std::size_t limit);
