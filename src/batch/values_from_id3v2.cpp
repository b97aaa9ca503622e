/*
 * Gathers the ID3v2 texts while files are read and later turns them into field values for a plan.
 * The function from reader fills texts by list index, follow then maps each file object to its
 * index, and of looks texts up through that map for the function id3v2ValuesOf returns. So follow
 * has to run after the reading and before the planning.
 */
#include "batch/values_from_id3v2.h"

#include "audio/audio_file.h"

namespace {

std::optional<FieldValue> valueOf(const FieldCopy& copy) {
    // An empty optional marks a field the copy did not give.
    if (!copy.given)
        return std::nullopt;
    return FieldValue{copy.bytes, copy.cut(), !copy.encodable()};
}

} // namespace

FieldValues fieldValuesOf(const Id3v1Copy& copy) {
    FieldValues values;
    values.texts[std::size_t(TagField::Title)] = valueOf(copy.title);
    values.texts[std::size_t(TagField::Artist)] = valueOf(copy.artist);
    values.texts[std::size_t(TagField::Album)] = valueOf(copy.album);
    values.texts[std::size_t(TagField::Year)] = valueOf(copy.year);
    values.texts[std::size_t(TagField::Comment)] = valueOf(copy.comment);
    if (copy.genre != NoGenre)
        values.genre = copy.genre;
    if (copy.track != 0)
        values.track = copy.track;
    return values;
}

FileLoaded Id3v2TextsOfList::reader() {
    return [this](std::size_t index, const AudioFile& file) {
        if (index < texts.size() && file.hasId3v2 && !file.lockedById3v2())
            texts[index] = readId3v2Texts(file);
    };
}

// The keys are the addresses of the file objects, so the map serves only while those objects live.
void Id3v2TextsOfList::follow(const ReadFiles& files) {
    places.clear();
    for (std::size_t i = 0; i < files.size() && i < texts.size(); ++i)
        places.emplace(files[i].get(), i);
}

const Id3v2Texts& Id3v2TextsOfList::of(const AudioFile& file) const {
    auto found = places.find(&file);
    return found != places.end() ? texts[found->second] : none;
}

std::function<FieldValues(const AudioFile&)> id3v2ValuesOf(const Id3v2TextsOfList& texts,
                                                           const CodePage& tagPage,
                                                           const GenreList& genres,
                                                           std::optional<USHORT> givenTrack) {
    // texts, tagPage and genres are captured by reference and must outlive the returned function;
    // givenTrack is copied.
    return [&texts, &tagPage, &genres, givenTrack](const AudioFile& file) {
        const Id3v2Texts& found = texts.of(file);
        if (!found.found) {
            FieldValues values;
            values.leave = LeaveReason::NoId3v2;
            return values;
        }
        return fieldValuesOf(
            copyToId3v1(found, tagPage, genres, givenTrack.value_or(file.tag.track)));
    };
}
