/*
 * Carries texts from an ID3v2 tag into an ID3v1 tag in two steps. copyToId3v1 fits every text,
 * looks up the genre and checks the track without touching a tag; applyCopy then writes the result
 * into one. In between, exact() tells whether anything would be lost. A field not given, NoGenre
 * and a track of 0 all mean "leave the tag's value" to applyCopy.
 */
#include "id3v2/id3v1_copy.h"

#include "audio/genre_list.h"

#include <algorithm>
#include <cstring>

namespace {

// One byte less than the field's array, so that setField can keep a zero after the text.
constexpr std::size_t TextLimit = TagTextSize - 1;
constexpr std::size_t YearLimit = TagYearSize - 1;
// ID3 v1.1 keeps a track in the comment's last two bytes.
constexpr std::size_t CommentBesideTrackLimit = TextLimit - 2;
constexpr USHORT HighestTrack = 255;

// Copies utf8 into a field of limit bytes of page.
FieldCopy copyField(const std::string& utf8, const CodePage& page, std::size_t limit) {
    FieldCopy copy;
    static_cast<FittedText&>(copy) = fitText(page, utf8, limit);
    copy.given = !utf8.empty();
    return copy;
}

USHORT genreOf(const Id3v2Texts& texts, const GenreList& genres) {
    // A number that genres does not name falls through to the lookup by name.
    if (texts.genreNumber >= 0 && genres.nameOf(USHORT(texts.genreNumber)) != nullptr)
        return USHORT(texts.genreNumber);
    if (texts.genre.empty())
        return NoGenre;
    USHORT number = genres.numberOf(texts.genre.c_str());
    return number < GenreSlots ? number : NoGenre;
}

void setField(char* field, std::size_t size, const FieldCopy& copy) {
    if (!copy.given)
        return;
    // Clearing the whole field first removes the tail of a longer old text.
    std::memset(field, 0, size);
    std::memcpy(field, copy.bytes.data(), std::min(copy.bytes.size(), size - 1));
}

} // namespace

bool Id3v1Copy::exact() const {
    for (const FieldCopy* field : {&title, &artist, &album, &year, &comment})
        if (field->cut() || !field->encodable())
            return false;
    return unknownGenre.empty() && trackTooLarge == 0;
}

Id3v1Copy copyToId3v1(const Id3v2Texts& texts, const CodePage& page, const GenreList& genres,
                      USHORT keptTrack) {
    Id3v1Copy copy;
    // Track 300 sets trackTooLarge to 300 and leaves track at 0, so applyCopy keeps the tag's own
    // track.
    if (texts.track > HighestTrack)
        copy.trackTooLarge = texts.track;
    else
        copy.track = USHORT(texts.track);
    const bool besideTrack = copy.track != 0 || keptTrack != 0;
    copy.title = copyField(texts.title, page, TextLimit);
    copy.artist = copyField(texts.artist, page, TextLimit);
    copy.album = copyField(texts.album, page, TextLimit);
    copy.year = copyField(texts.year, page, YearLimit);
    copy.comment =
        copyField(texts.comment, page, besideTrack ? CommentBesideTrackLimit : TextLimit);
    copy.genre = genreOf(texts, genres);
    // Stays empty when the tag has no genre text, so a missing genre does not make exact() false.
    if (copy.genre == NoGenre)
        copy.unknownGenre = texts.genre;
    return copy;
}

void applyCopy(const Id3v1Copy& copy, Id3v1Tag& tag) {
    setField(tag.title, sizeof tag.title, copy.title);
    setField(tag.artist, sizeof tag.artist, copy.artist);
    setField(tag.album, sizeof tag.album, copy.album);
    setField(tag.year, sizeof tag.year, copy.year);
    setField(tag.comment, sizeof tag.comment, copy.comment);
    if (copy.genre != NoGenre)
        tag.genre = copy.genre;
    if (copy.track != 0)
        tag.track = copy.track;
}
