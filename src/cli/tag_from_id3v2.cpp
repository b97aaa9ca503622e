/*
 * Reports where an ID3v1 copy differs from the ID3v2 texts it was made from, one message for each
 * loss. It only reads the copy and writes messages; the five text fields share one loop, while
 * genre and track have checks of their own.
 */
#include "cli/tag_from_id3v2.h"

#include "cli/cli_report.h"
#include "id3v2/id3v1_copy.h"
#include "platform/codepage/code_pages.h"

#include <array>
#include <tuple>

namespace {

using NamedField = std::tuple<const char*, TagField, const FieldCopy*>;

// The entries point into copy, so the array must not outlive it.
std::array<NamedField, 5> namedFields(const Id3v1Copy& copy) {
    return {{{"title", TagField::Title, &copy.title},
             {"artist", TagField::Artist, &copy.artist},
             {"album", TagField::Album, &copy.album},
             {"year", TagField::Year, &copy.year},
             {"comment", TagField::Comment, &copy.comment}}};
}

} // namespace

void tellCopyNotes(const std::string& path, const Id3v1Copy& copy, const CodePage& tagPage,
                   FieldSet given) {
    for (const auto& [name, kind, field] : namedFields(copy)) {
        if ((given & fieldBit(kind)) != 0 || !field->given)
            continue;
        // This test comes before the one for a cut, so a text with both troubles gets one message.
        // It joins text and cutOff to show the whole text, since the refused character may lie in
        // either part.
        if (!field->encodable())
            reportFileError(path, std::string("the ID3v2 ") + name + " \"" + field->text +
                                      field->cutOff + "\" holds \"" + field->unencodable +
                                      "\", which " + tagPage.name +
                                      " cannot hold (--codepage chooses the tag character set)");
        else if (field->cut())
            reportFileError(path, std::string(name) + " cut at the field's length: \"" +
                                      field->text + "\" (left out: \"" + field->cutOff + "\")");
    }
    if (!copy.unknownGenre.empty() && (given & fieldBit(TagField::Genre)) == 0)
        reportFileError(path, "genre \"" + copy.unknownGenre +
                                  "\" is not in the genres file; the genre is left as it is");
    // Zero means that no track was too large; otherwise this holds the number found, such as 300.
    if (copy.trackTooLarge != 0 && (given & fieldBit(TagField::Track)) == 0)
        reportFileError(path, "track " + std::to_string(copy.trackTooLarge) +
                                  " is above 255; the track is left as it is");
}
