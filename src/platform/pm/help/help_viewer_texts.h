// The help viewer's own texts (its tabs, buttons, hints and search results), which the program
// gives in its language with HM_SET_VIEWER_TEXT (help_manager.h); until then, and for a text
// given empty, the English ones.
#pragma once

#include "platform/os2types.h"

#include <array>
#include <cstddef>
#include <string>

// Which text (mp1 of HM_SET_VIEWER_TEXT).
enum : ULONG {
    HVT_CONTENTS,     // tab: the contents tree ("Contents")
    HVT_INDEX,        // tab: the index ("Index")
    HVT_SEARCH,       // tab: the search ("Search")
    HVT_BACK,         // button ("Back")
    HVT_FORWARD,      // button ("Forward")
    HVT_KEYS,         // button: the keys help ("Keys")
    HVT_INDEXHINT,    // the empty index filter ("Type to filter the titles")
    HVT_SEARCHHINT,   // the empty search field ("Words to find")
    HVT_SEARCHBUTTON, // the button that searches ("Search")
    HVT_SEARCHPROMPT, // a search without words ("Type the words to find, then press Enter.")
    HVT_NOTHINGFOUND, // a search that found nothing ("No page holds all of these words.")
    HVT_ONEPAGEFOUND, // "1 page found."
    HVT_PAGESFOUND,   // more pages: "%u pages found.", its first "%u" the number
    HVT_COUNT
};

class HelpViewerTexts {
public:
    // The text of that kind: the one given, else the English one; "" for an unknown kind.
    const std::string& text(ULONG which) const;
    // Gives the text of that kind; null or empty brings the English one back. False (and
    // nothing changes) for an unknown kind.
    bool set(ULONG which, PCSZ text);
    // What a search that found `pages` pages says: HVT_NOTHINGFOUND, HVT_ONEPAGEFOUND, or
    // HVT_PAGESFOUND with its first "%u" replaced by the number (no other conversion is read).
    std::string foundText(std::size_t pages) const;

private:
    std::array<std::string, HVT_COUNT> given; // empty: the English text
};
