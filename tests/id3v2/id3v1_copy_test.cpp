// The texts of an ID3v2 tag converted into ID3v1 fields: cut at each field's limit in bytes of
// the tag character set, characters the set cannot hold marked, the genre and track taken
// where an ID3v1 tag can hold them.
#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "audio_test_support.h"
#include "id3v2/id3v1_copy.h"
#include "platform/codepage/code_pages.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

const CodePage& page(const char* name) {
    return *findCodePage(name);
}

GenreList shippedGenres() {
    GenreList genres;
    genres.readFile((std::string(TARVO_SOURCE_DIR) + "/genres.txt").c_str(), "");
    return genres;
}

Id3v2Texts textsOf(const char* file) {
    AudioFile loaded(dataPath(file).c_str());
    return readId3v2Texts(loaded);
}

// The v2.4 title (42 characters, of them three Cyrillic letters) in three character sets: cut
// where the set's bytes reach 30, a letter the set cannot hold counted as its "?".
TEST(Id3v1Copy, ATitleIsCutAtThirtyBytesAndItsUnencodableLettersMarked) {
    struct Case {
        const char* page;
        std::string text, bytes, cutOff, unencodable;
        std::string artist; // "Björk"
    };
    const Case cases[] = {
        {"ISO-8859-1", "Caf\u00e9 \u043c\u0438\u0440, a title longer than ",
         "Caf\xe9 ???, a title longer than ", "thirty bytes", "\u043c\u0438\u0440", "Bj\xf6rk"},
        {"Windows-1251", "Caf\u00e9 \u043c\u0438\u0440, a title longer than ",
         "Caf? \xec\xe8\xf0, a title longer than ", "thirty bytes", "\u00e9", "Bj?rk"},
        {"UTF-8", "Caf\u00e9 \u043c\u0438\u0440, a title longer t",
         "Caf\u00e9 \u043c\u0438\u0440, a title longer t", "han thirty bytes", "", "Bj\u00f6rk"},
    };
    Id3v2Texts texts = textsOf("id3v24_utf8.mp3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Id3v1Copy copy = copyToId3v1(texts, page(c.page), shippedGenres());
        EXPECT_TRUE(copy.title.given);
        EXPECT_EQ(copy.title.text, c.text);
        EXPECT_EQ(copy.title.bytes, c.bytes);
        EXPECT_EQ(copy.title.cutOff, c.cutOff);
        EXPECT_EQ(copy.title.unencodable, c.unencodable);
        EXPECT_TRUE(copy.title.cut());
        EXPECT_FALSE(copy.exact());
        EXPECT_EQ(copy.artist.bytes, c.artist);
    }
}

// The other fields of the same tag: the year, the comment beside the copied track, the genre
// by its name.
TEST(Id3v1Copy, TheOtherFieldsOfAFile) {
    Id3v1Copy copy = copyToId3v1(textsOf("id3v24_utf8.mp3"), page("ISO-8859-1"), shippedGenres());
    EXPECT_EQ(copy.album.bytes, "Homogenic");
    EXPECT_EQ(copy.year.bytes, "1997");
    EXPECT_EQ(copy.comment.bytes, "J\xf3ga");
    EXPECT_EQ(copy.track, 3);
    EXPECT_EQ(copy.genre, 52); // Electronic
    EXPECT_EQ(copy.unknownGenre, "");
    Id3v1Copy plain = copyToId3v1(textsOf("id3v2_and_v1.mp3"), page("ISO-8859-1"), shippedGenres());
    EXPECT_TRUE(plain.exact());
    EXPECT_FALSE(plain.album.given);
    EXPECT_EQ(plain.genre, NoGenre);
}

// The comment takes 30 bytes, 28 beside a track: the copied one, or the one the tag keeps.
TEST(Id3v1Copy, TheCommentGivesWayToATrack) {
    Id3v2Texts texts;
    texts.found = true;
    texts.comment = std::string(29, 'c');
    const GenreList genres = shippedGenres();
    EXPECT_FALSE(copyToId3v1(texts, page("ISO-8859-1"), genres).comment.cut());
    EXPECT_EQ(copyToId3v1(texts, page("ISO-8859-1"), genres, 5).comment.bytes,
              std::string(28, 'c'));
    texts.track = 7;
    Id3v1Copy copy = copyToId3v1(texts, page("ISO-8859-1"), genres);
    EXPECT_EQ(copy.comment.cutOff, "c");
    EXPECT_EQ(copy.track, 7);
}

// A genre number that the list names is taken as it is; else the name is looked up; a name the
// list does not hold, and a track above 255, are told and not taken.
TEST(Id3v1Copy, GenresAndTracksAnIdv1TagCannotHold) {
    GenreList own;
    own.addAt("Rock", 3);
    struct Case {
        int number;
        const char* name;
        const GenreList& genres;
        USHORT genre;
        const char* unknown;
    };
    const GenreList shipped = shippedGenres();
    const Case cases[] = {
        {80, "Folk", shipped, 80, ""},  {17, "Rock", own, 3, ""},
        {-1, "rock", shipped, 17, ""},  {-1, "Synthwave", shipped, NoGenre, "Synthwave"},
        {-1, "", shipped, NoGenre, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Id3v2Texts texts;
        texts.genreNumber = c.number;
        texts.genre = c.name;
        Id3v1Copy copy = copyToId3v1(texts, page("ISO-8859-1"), c.genres);
        EXPECT_EQ(copy.genre, c.genre);
        EXPECT_EQ(copy.unknownGenre, c.unknown);
    }
    Id3v2Texts texts;
    texts.track = 300;
    Id3v1Copy copy = copyToId3v1(texts, page("ISO-8859-1"), shipped);
    EXPECT_EQ(copy.track, 0);
    EXPECT_EQ(copy.trackTooLarge, 300u);
    EXPECT_FALSE(copy.exact());
}

// Only what the copy gives goes into a tag; the rest keeps its values.
TEST(Id3v1Copy, ApplyingKeepsWhatTheCopyDoesNotGive) {
    Id3v1Tag tag;
    std::strcpy(tag.album, "Old Album");
    std::strcpy(tag.comment, "Old comment");
    tag.genre = 17;
    tag.track = 9;
    Id3v1Copy copy = copyToId3v1(textsOf("id3v2_and_v1.mp3"), page("ISO-8859-1"), shippedGenres());
    applyCopy(copy, tag);
    EXPECT_STREQ(tag.title, "Both Tags");
    EXPECT_STREQ(tag.artist, "Artist");
    EXPECT_STREQ(tag.album, "Old Album");
    EXPECT_STREQ(tag.comment, "Old comment");
    EXPECT_EQ(tag.genre, 17);
    EXPECT_EQ(tag.track, 9);
}

} // namespace
