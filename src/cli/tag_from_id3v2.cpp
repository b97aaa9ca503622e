#include "cli/tag_from_id3v2.h"

#include "audio/audio_file.h"
#include "cli/cli_report.h"
#include "id3v2/id3v1_copy.h"
#include "platform/codepage/code_pages.h"

#include <array>
#include <utility>

namespace {

using NamedField = std::pair<const char*, const FieldCopy*>;

std::array<NamedField, 5> namedFields(const Id3v1Copy& copy) {
    return {{{"title", &copy.title},
             {"artist", &copy.artist},
             {"album", &copy.album},
             {"year", &copy.year},
             {"comment", &copy.comment}}};
}

// Why copy cannot be written as it stands in tagPage, or "".
std::string unencodableReason(const Id3v1Copy& copy, const CodePage& tagPage) {
    for (const auto& [name, field] : namedFields(copy))
        if (!field->encodable())
            return std::string("refused: the ID3v2 ") + name + " \"" + field->text + field->cutOff +
                   "\" holds \"" + field->unencodable + "\", which " + tagPage.name +
                   " cannot hold (--codepage chooses the tag character set)";
    return "";
}

// What of the copy did not go into the tag, for the person to see.
void tellLeftOut(const std::string& path, const Id3v1Copy& copy) {
    for (const auto& [name, field] : namedFields(copy))
        if (field->cut())
            reportFileError(path, std::string(name) + " cut at the field's length: \"" +
                                      field->text + "\" (left out: \"" + field->cutOff + "\")");
    if (!copy.unknownGenre.empty())
        reportFileError(path, "genre \"" + copy.unknownGenre +
                                  "\" is not in the genres file; the genre is left as it is");
    if (copy.trackTooLarge != 0)
        reportFileError(path, "track " + std::to_string(copy.trackTooLarge) +
                                  " is above 255; the track is left as it is");
}

} // namespace

std::string copyFromId3v2(AudioFile& file, const CodePage& tagPage, const GenreList& genres,
                          USHORT keptTrack) {
    Id3v2Texts texts = file.hasId3v2 ? readId3v2Texts(file) : Id3v2Texts();
    if (!texts.found)
        return "refused: the file has no ID3v2 tag to copy from";
    Id3v1Copy copy = copyToId3v1(texts, tagPage, genres, keptTrack);
    if (std::string reason = unencodableReason(copy, tagPage); !reason.empty())
        return reason;
    tellLeftOut(file.path, copy);
    applyCopy(copy, file.tag);
    return "";
}
