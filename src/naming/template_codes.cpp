#include "naming/template_codes.h"

#include "audio/audio_file.h"

namespace {

// Whether the tag code letter gives a text for tag; false also for letters that are no tag
// code.
bool givesText(const Id3v1Tag& tag, char letter) {
    switch (letter) {
    case 'T':
        return tag.title[0] != '\0';
    case 'A':
        return tag.artist[0] != '\0';
    case 'a':
        return tag.album[0] != '\0';
    case 'Y':
        return tag.year[0] != '\0';
    case 'C':
        return tag.comment[0] != '\0';
    case 'G': // 255, the byte of "no genre" in a tag, names none either
        return tag.genre < 255;
    case 'r':
        return tag.track != 0;
    default:
        return false;
    }
}

bool isTagCode(char letter) {
    switch (letter) {
    case 'T':
    case 'A':
    case 'a':
    case 'Y':
    case 'C':
    case 'G':
    case 'r':
        return true;
    default:
        return false;
    }
}

} // namespace

bool takesNoTagText(const AudioFile& file, const char* templateText) {
    if (templateText == nullptr)
        return false;
    bool anyCode = false;
    for (const char* p = templateText; *p != '\0'; ++p) {
        if (*p != '$' || p[1] == '\0')
            continue;
        char letter = *++p; // a code, or a character copied with its "$" ("$$" among them)
        if (!isTagCode(letter))
            continue;
        if (givesText(file.tag, letter))
            return false;
        anyCode = true;
    }
    return anyCode;
}
