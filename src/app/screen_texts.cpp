#include "app/screen_texts.h"

#include "base/resource_string.h"
#include "platform/pm/screen_texts.h"

namespace {

// The string of the language module that holds each screen text.
struct ScreenText {
    ULONG which; // STX_*
    ULONG string;
};
constexpr ScreenText ScreenTexts[] = {{STX_COLOURITEM, 193}, {STX_FONTITEM, 194}};

} // namespace

void giveScreenTexts() {
    for (const ScreenText& t : ScreenTexts)
        WinSetScreenText(t.which, ResourceString(t.string).text);
}
