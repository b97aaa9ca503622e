#include "naming/expand_template.h"

#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "naming/file_texts.h"
#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Room for the longest replacement text: a genre name of a whole genres-file line (256
// bytes), a language module string (at most 254), a field of 30 bytes or a number.
constexpr int PieceSize = GenreLineLength + 64;

// What a template is expanded over.
struct Subject {
    const AudioFile& file;
    const Id3v1Tag& tag;
    const GenreList& genres;
};

bool isTagCode(char letter) {
    return letter == 'T' || letter == 'A' || letter == 'a' || letter == 'Y' || letter == 'C';
}

// A tag text decoded for a file name: "_" for each byte the set cannot decode.
std::string decodedForName(const CodePage& page, std::string_view bytes, bool* replaced) {
    const DecodedText decoded = decodeText(page, bytes);
    if (replaced != nullptr && !decoded.invalidBytes.empty())
        *replaced = true;
    const std::string& text = decoded.text;
    std::string name;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = std::max<std::size_t>(utf8CharacterLength(text.substr(i)), 1);
        const std::string_view character = std::string_view(text).substr(i, n);
        name += character == UndecodableMark ? std::string_view("_") : character;
        i += n;
    }
    return name;
}

// A UTF-8 text encoded for a tag: "?" for each character the set cannot hold.
std::string encodedForTag(const CodePage& page, std::string_view utf8, bool* replaced) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = std::max<std::size_t>(utf8CharacterLength(utf8.substr(i)), 1);
        EncodedText encoded = encodeText(page, utf8.substr(i, n));
        if (!encoded.ok && replaced != nullptr)
            *replaced = true;
        bytes += encoded.ok ? encoded.bytes : "?";
        i += n;
    }
    return bytes;
}

// Converts the text of code letter in piece as the form of the expansion asks.
void convertPiece(const ExpansionForm& form, char letter, char (&piece)[PieceSize]) {
    if (form.tagPage == nullptr || isTagCode(letter) != form.fileName)
        return;
    std::string text = form.fileName ? decodedForName(*form.tagPage, piece, form.replaced)
                                     : encodedForTag(*form.tagPage, piece, form.replaced);
    std::snprintf(piece, PieceSize, "%s", text.c_str());
}

// Builds the text of code letter (with its width digit for $rN, else 0) into piece. Returns
// false when letter is no code.
bool codeText(const Subject& subject, char letter, int width, char (&piece)[PieceSize]) {
    const AudioFile& file = subject.file;
    const Id3v1Tag& tag = subject.tag;
    switch (letter) {
    case 'T':
        std::snprintf(piece, PieceSize, "%.30s", tag.title);
        return true;
    case 'A':
        std::snprintf(piece, PieceSize, "%.30s", tag.artist);
        return true;
    case 'a':
        std::snprintf(piece, PieceSize, "%.30s", tag.album);
        return true;
    case 'Y':
        std::snprintf(piece, PieceSize, "%.4s", tag.year);
        return true;
    case 'C':
        std::snprintf(piece, PieceSize, "%.30s", tag.comment);
        return true;
    case 'G':
        std::snprintf(piece, PieceSize, "%s", genreNameOf(subject.genres, tag.genre));
        return true;
    case 't':
        std::snprintf(piece, PieceSize, "%02lu:%02lu",
                      static_cast<unsigned long>(file.playingTime / 60),
                      static_cast<unsigned long>(file.playingTime % 60));
        return true;
    case 'v':
        std::snprintf(piece, PieceSize, "%s", versionNameOf(file));
        return true;
    case 'l':
        std::snprintf(piece, PieceSize, "%s", layerNameOf(file));
        return true;
    case 'm':
        std::snprintf(piece, PieceSize, "%s", channelModeNameOf(file));
        return true;
    case 'f':
        std::snprintf(piece, PieceSize, "%lu", static_cast<unsigned long>(file.sampleRate()));
        return true;
    case 'b':
        std::snprintf(piece, PieceSize, "%lu", static_cast<unsigned long>(file.bitRate()));
        return true;
    case 'r':
        std::snprintf(piece, PieceSize, "%0*d", width, static_cast<int>(tag.track));
        return true;
    default:
        return false;
    }
}

// The output buffer with its fill rule.
struct Output {
    char* text;
    size_t size;
    size_t length = 0;

    // Appends one plain character; it may bring the text to size - 1 bytes.
    bool addChar(char c) {
        if (length + 1 >= size)
            return false;
        text[length++] = c;
        text[length] = '\0';
        return true;
    }
    // Appends a code's text; it may bring the text only to size - 2 bytes.
    bool addPiece(const char* piece) {
        size_t n = std::strlen(piece);
        if (length + n + 1 >= size)
            return false;
        std::memcpy(text + length, piece, n);
        length += n;
        text[length] = '\0';
        return true;
    }
};

} // namespace

bool expandTemplate(const AudioFile& file, const GenreList& genres, const char* templateText,
                    char* out, USHORT size, const ExpansionForm& form) {
    return expandTemplate(file, file.tag, genres, templateText, out, size, form);
}

bool expandTemplate(const AudioFile& file, const Id3v1Tag& tag, const GenreList& genres,
                    const char* templateText, char* out, USHORT size, const ExpansionForm& form) {
    if (out == nullptr || size == 0)
        return false;
    out[0] = '\0';
    if (templateText == nullptr)
        return true;
    Output output{out, size};
    Subject subject{file, tag, genres};
    const char* p = templateText;
    while (*p != '\0') {
        if (*p != '$') {
            if (!output.addChar(*p))
                return false;
            ++p;
            continue;
        }
        char piece[PieceSize];
        char letter = p[1];
        size_t consumed = 2;
        int width = 0;
        if (letter == 'r' && p[2] >= '0' && p[2] <= '9') {
            width = p[2] - '0';
            consumed = 3;
        }
        if (letter == '\0') {
            std::strcpy(piece, "$");
            consumed = 1;
        } else if (!codeText(subject, letter, width, piece)) {
            piece[0] = '$';
            piece[1] = letter;
            piece[2] = '\0';
        } else {
            convertPiece(form, letter, piece);
        }
        if (!output.addPiece(piece))
            return false;
        p += consumed;
    }
    return true;
}
