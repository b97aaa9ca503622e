// The markup of running help text:
//   **strong text**     stressed
//   `as typed`          keys, file names, codes; nothing inside is markup
//   [text](1100)        a link to panel 1100
//   \ before any punctuation character takes it literally (\* \[ \` \\ \|)
// Nothing nests: inside strong text and link text only the closing mark counts. A lone "*"
// (as in "*.mp3") and a lone "]" are plain text.
#pragma once

#include "platform/pm/help/help_library.h"

#include <string>
#include <string_view>
#include <vector>

// The runs of the text, or false with reason set. Every link target goes to `links`.
bool parseHelpInline(std::string_view text, HelpText& runs, std::vector<USHORT>& links,
                     std::string& reason);
