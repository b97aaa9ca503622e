/*
 * Checks the texts of the tag options and turns them into TagValues, which fieldValuesOf then
 * reshapes for the planning code. The track is read first because it decides how long the comment
 * may be. The first option that fails ends the parsing with its message, and the fields read
 * before it stay set in out. An option that was not given leaves its optional empty through both
 * steps, which keeps it apart from one given with an empty text.
 */
#include "cli/tag_values.h"

#include "audio/genre_list.h"
#include "audio/id3v1_tag.h"
#include "cli/locale_text.h"
#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"
#include "platform/decimal_text.h"

#include <algorithm>
#include <cstring>

namespace {

// The text of option key in the bytes of tagPage, or why it cannot be stored.
bool takeText(const std::map<std::string, std::string>& options, const char* key, size_t limit,
              const CodePage& tagPage, std::optional<std::string>& out, std::string& message) {
    // A missing option is no error: out is left as it was and the caller goes on to the next
    // field.
    auto found = options.find(key);
    if (found == options.end())
        return true;
    std::optional<std::string> utf8 = utf8FromLocale(found->second);
    if (!utf8) {
        message = std::string(key) + ": the text is not valid in the character set of the locale";
        return false;
    }
    EncodedText encoded = encodeText(tagPage, *utf8);
    if (!encoded.ok) {
        // refusedAt is a byte offset into the UTF-8 text, not a count of characters. The message
        // quotes the whole character that starts there, and at least one byte should its length
        // come out as 0.
        std::string_view rest = std::string_view(*utf8).substr(encoded.refusedAt);
        std::string character(rest.substr(0, std::max<size_t>(utf8CharacterLength(rest), 1)));
        message = std::string(key) + ": \"" + *utf8 + "\" cannot be written in " + tagPage.name +
                  ", which has no \"" + character + "\" (--codepage chooses the tag character set)";
        return false;
    }
    // The limit counts bytes of the tag's character set, not characters or UTF-8 bytes: an "é" is
    // two bytes in UTF-8 but one in a Latin-1 page.
    if (encoded.bytes.size() > limit) {
        message = std::string(key) + " takes at most " + std::to_string(limit) + " bytes";
        if (std::string(key) == "--comment" && limit == CommentBesideTrackLimit)
            message += " with a track (ID3 v1.1 keeps the track in its last two bytes)";
        message += " in " + std::string(tagPage.name) + "; \"" + *utf8 + "\" takes " +
                   std::to_string(encoded.bytes.size());
        return false;
    }
    out = encoded.bytes;
    return true;
}

// A decimal number 0..maximum, digits only.
bool smallNumber(const std::string& text, unsigned maximum, USHORT& out) {
    std::optional<std::uint32_t> value = parseDigits(text, maximum);
    if (!value)
        return false;
    // The cast loses nothing as long as maximum fits a USHORT; both callers pass 255.
    out = static_cast<USHORT>(*value);
    return true;
}

} // namespace

bool parseTagValues(const std::map<std::string, std::string>& options, const GenreList& genres,
                    const CodePage& tagPage, TagValues& out, std::string& message) {
    constexpr size_t TextLimit = TagTextSize - 1;
    if (auto track = options.find("--track"); track != options.end()) {
        USHORT value = 0;
        if (!smallNumber(track->second, 255, value)) {
            message = "--track takes a number from 0 to 255";
            return false;
        }
        out.track = value;
    }
    // Track 0 is stored as a value but leaves the comment its full length: "--track 0" keeps
    // TextLimit, "--track 5" lowers it to CommentBesideTrackLimit. Only the option counts here,
    // not a track that a file already has.
    bool besideTrack = out.track && *out.track != 0;
    if (!takeText(options, "--title", TextLimit, tagPage, out.title, message) ||
        !takeText(options, "--artist", TextLimit, tagPage, out.artist, message) ||
        !takeText(options, "--album", TextLimit, tagPage, out.album, message) ||
        !takeText(options, "--year", TagYearSize - 1, tagPage, out.year, message) ||
        !takeText(options, "--comment", besideTrack ? CommentBesideTrackLimit : TextLimit, tagPage,
                  out.comment, message))
        return false;

    if (auto genre = options.find("--genre"); genre != options.end()) {
        USHORT value = 0;
        // A number is tried before a name, so "17" is taken as genre 17 without a look at the
        // list, while "300" is out of range and is looked up as a name.
        if (!smallNumber(genre->second, 255, value))
            value = genres.numberOf(genre->second.c_str());
        // GenreSlots is the answer for a name that the list does not have.
        if (value == GenreSlots) {
            message =
                "--genre takes a number from 0 to 255 or a genre name; unknown: " + genre->second;
            return false;
        }
        out.genre = value;
    }
    return true;
}

FieldValues fieldValuesOf(const TagValues& values) {
    FieldValues fields;
    auto put = [&](TagField field, const std::optional<std::string>& text) {
        // The field's enum value is the index into texts. An empty text that was given is still
        // put there, so it replaces the field instead of leaving it alone.
        if (text)
            fields.texts[std::size_t(field)] = FieldValue{*text};
    };
    put(TagField::Title, values.title);
    put(TagField::Artist, values.artist);
    put(TagField::Album, values.album);
    put(TagField::Year, values.year);
    put(TagField::Comment, values.comment);
    fields.genre = values.genre;
    fields.track = values.track;
    return fields;
}
