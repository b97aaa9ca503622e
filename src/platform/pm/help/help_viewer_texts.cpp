/*
 * Resolves a text by its kind, which indexes two parallel arrays: the texts given by the program
 * and the English ones. An empty given text counts as none, so set() only stores and the choice
 * falls at each read in text(). foundText() reads through text() too, so it follows the language
 * given.
 */
#include "platform/pm/help/help_viewer_texts.h"

namespace {

// The English texts, by kind (help_viewer_texts.h).
const std::array<std::string, HVT_COUNT>& englishTexts() {
    static const std::array<std::string, HVT_COUNT> texts = {
        "Contents",
        "Index",
        "Search",
        "Back",
        "Forward",
        "Keys",
        "Type to filter the titles",
        "Words to find",
        "Search",
        "Type the words to find, then press Enter.",
        "No page holds all of these words.",
        "1 page found.",
        "%u pages found.",
    };
    return texts;
}

} // namespace

const std::string& HelpViewerTexts::text(ULONG which) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (which >= HVT_COUNT)
        return none;
    return given[which].empty() ? englishTexts()[which] : given[which];
}

bool HelpViewerTexts::set(ULONG which, PCSZ text) {
    if (which >= HVT_COUNT)
        return false;
    given[which] = text != nullptr ? text : "";
    return true;
}

std::string HelpViewerTexts::foundText(std::size_t pages) const {
    if (pages == 0)
        return text(HVT_NOTHINGFOUND);
    if (pages == 1)
        return text(HVT_ONEPAGEFOUND);
    // A text of the language module, never read as a format: only "%u" is replaced.
    std::string found = text(HVT_PAGESFOUND);
    // With 12 pages, "%u pages found." becomes "12 pages found."; a text without "%u" comes back
    // unchanged.
    if (const std::size_t at = found.find("%u"); at != std::string::npos)
        found.replace(at, 2, std::to_string(pages));
    return found;
}
