/*
 * Keeps the program's texts in one table beside a fixed English one. An empty entry means the
 * English text, so clearing the table restores the defaults.
 */
#include "platform/pm/screen_texts.h"

#include <array>

namespace {

// The English texts, by kind (screen_texts.h).
const std::array<std::string, STX_COUNT>& englishTexts() {
    static const std::array<std::string, STX_COUNT> texts = {"~Colour...", "~Font..."};
    return texts;
}

std::array<std::string, STX_COUNT>& givenTexts() {
    static std::array<std::string, STX_COUNT> given; // empty: the English text
    return given;
}

} // namespace

BOOL WinSetScreenText(ULONG which, PCSZ text) {
    if (which >= STX_COUNT)
        return FALSE;
    givenTexts()[which] = text != nullptr ? text : "";
    return TRUE;
}

// The reference to a given text leads into the shared table, so a later set or reset changes what
// it reads.
const std::string& screenText(ULONG which) {
    static const std::string none;
    if (which >= STX_COUNT)
        return none;
    const std::string& given = givenTexts()[which];
    return given.empty() ? englishTexts()[which] : given;
}

void resetScreenTexts() {
    givenTexts() = {};
}
