// What the person's typing does to the text of an edit state (WM_INPUTTEXT): the new text is
// compared with the old one, and what was put in is taken character by character when it was
// typed, or as one piece when it was pasted, each within the limit and the code page.
// Internal to controls/.
#pragma once

#include "platform/pm/controls/edit_state.h"

#include <cstddef>
#include <string_view>

namespace controls {

// Where two texts differ: old's bytes [at, at + removed) became `inserted`. The common start
// and end are as long as they can be, and end between characters of both texts.
struct TextEdit {
    std::size_t at = 0;
    std::size_t removed = 0;
    std::string_view inserted; // within the new text
};
TextEdit findEdit(std::string_view oldText, std::string_view newText);

struct InputOutcome {
    bool changed = false;     // the text changed (the owner hears of it)
    bool overLimit = false;   // some of the input would have passed the text limit
    bool unencodable = false; // some of the input was not in the field's code page
    bool refused() const { return overLimit || unencodable; }
};

// Applies the person's new text to the window's text. Removing is always taken. What was put
// in is taken character by character when typed: each character that the code page cannot
// hold or that would pass the limit is left out, the others stay. As one piece (onePiece), it
// is taken whole or not at all. The text is never cut otherwise, even where it is over the
// limit already (the code page changed): the person may shorten it. The cursor ends behind
// what was put in.
InputOutcome editInput(HWND window, EditState& edit, std::string_view newText, bool onePiece);

} // namespace controls
