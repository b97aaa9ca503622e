// File-name patterns read names back into tag fields: a table of names against patterns, and
// the fitting of what was read into the fields of a tag.
#include "audio/genre_list.h"
#include "naming/name_pattern.h"
#include "naming/name_tag.h"
#include "platform/codepage/code_pages.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace {

// The genres the cases look up by name. "Polka" has to stay out of the list, because one row
// expects no match for it.
GenreList someGenres() {
    GenreList genres;
    genres.addAt("Rock", 17);
    // Ends in another listed name, so "Band Hard Rock" under "$A $G" could be split two ways: $A
    // stops at the first space, which leaves "Hard Rock" and genre 79, not "Band Hard" and genre
    // 17.
    genres.addAt("Hard Rock", 79);
    genres.addAt("Pop", 13);
    return genres;
}

// What a reading holds, field by field: "title=...;artist=...;genre=17;track=1" (fields
// without a value left out), or "no match".
std::string shown(bool matched, const NameReading& reading) {
    // Whatever a failed read left in the reading is not shown, so the cases do not pin it down.
    if (!matched)
        return "no match";
    // The order must follow NameCode, whose values index the texts.
    static const char* const names[NameTextCount] = {"title", "artist", "album", "year", "comment"};
    std::string text;
    auto add = [&](const std::string& part) { text += (text.empty() ? "" : ";") + part; };
    // Texts come out in field order, not pattern order: "$A - $T" still gives the title before the
    // artist. Expected strings must be written the same way.
    for (std::size_t i = 0; i < NameTextCount; ++i)
        if (reading.texts[i])
            add(std::string(names[i]) + "=" + *reading.texts[i]);
    if (reading.genre)
        add("genre=" + std::to_string(*reading.genre));
    // Presence is tested, not the value, so a track of 0 would show as "track=0".
    if (reading.track)
        add("track=" + std::to_string(*reading.track));
    return text;
}

struct NameCase {
    // Also the source of the test's name through caseName, so two rows must differ in their
    // letters and digits.
    const char* what;
    const char* pattern;
    const char* path;
    bool underscores;
    const char* expected;
};

// In the first row $A stops at the first " - ", and $T, being last, has to take all that remains
// before the extension: "B - C". In a pattern "$$" stands for one dollar, so "$$$T" on "$Cash"
// gives "Cash", while a "$" before an unknown letter or at the end matches itself.
const NameCase Cases[] = {
    {"each code takes the shortest text", "$A - $T", "/m/A - B - C.mp3", false,
     "title=B - C;artist=A"},
    {"folders are components", "$A/$a/$r2 - $T", "/m/Artist/Album/01 - Title.mp3", false,
     "title=Title;artist=Artist;album=Album;track=1"},
    {"only the last components are read", "$a/$T", "/m/Artist/Album/Song.mp3", false,
     "title=Song;album=Album"},
    {"a path with fewer components", "$A/$a/$T", "Album/Song.mp3", false, "no match"},
    {"a code reads no folder boundary", "$T", "/m/A/B.mp3", false, "title=B"},
    {"digits", "$r $T", "/m/7 Intro.mp3", false, "title=Intro;track=7"},
    {"digits only", "$r $T", "/m/Seven Intro.mp3", false, "no match"},
    {"a width is the least digits", "$r2$T", "/m/07Intro.mp3", false, "title=Intro;track=7"},
    {"fewer digits than the width", "$r2 $T", "/m/7 Intro.mp3", false, "no match"},
    {"more digits than the width", "$r2 $T", "/m/123 Intro.mp3", false, "title=Intro;track=123"},
    {"a track above 255 is read as it stands", "$r - $T", "/m/300 - x.mp3", false,
     "title=x;track=300"},
    {"a genre by name, any case", "$G - $T", "/m/rOCK - Song.mp3", false, "title=Song;genre=17"},
    {"the shortest genre that lets the rest match", "$A $G", "/m/Band Hard Rock.mp3", false,
     "artist=Band;genre=79"},
    {"a genre the list does not name", "$G - $T", "/m/Polka - Song.mp3", false, "no match"},
    {"no match", "$A - $T", "/m/NoDash.mp3", false, "no match"},
    {"the year is text", "$Y $T", "/m/199x Song.mp3", false, "title=Song;year=199x"},
    {"underscores read as spaces", "$r2 $T", "/m/07_My_Song.mp3", true, "title=My Song;track=7"},
    {"underscores stay without the setting", "$r2 $T", "/m/07_My_Song.mp3", false, "no match"},
    {"an underscore of the pattern", "$r2_$T", "/m/07_My_Song.mp3", false, "title=My_Song;track=7"},
    {"the pattern's underscore reads a space too", "$r2_$T", "/m/07 My Song.mp3", true,
     "title=My Song;track=7"},
    {"spaces at either end are trimmed", "$A-$T", "/m/ Band  - Song .mp3", false,
     "title=Song;artist=Band"},
    {"a code that reads nothing gives nothing", "$A - $T", "/m/ - Song.mp3", false, "title=Song"},
    {"an extension in another case", "$A - $T", "/m/A - B.MP3", false, "title=B;artist=A"},
    {"a pattern that ends in the extension", "$A - $T.mp3", "/m/A - B.MP3", false,
     "title=B;artist=A"},
    {"a pattern that ends in another extension", "$T.mp3", "/m/A.ogg", false, "no match"},
    {"a dot in a folder is no extension", "$a/$T", "/m/Vol. 2/Song", false,
     "title=Song;album=Vol. 2"},
    {"a name that begins with its only dot", "$T", "/m/.mp3", false, "title=.mp3"},
    {"a dollar", "$$$T", "/m/$Cash.mp3", false, "title=Cash"},
    {"a dollar before no code", "$x $T", "/m/$x Song.mp3", false, "title=Song"},
    {"a final dollar", "$T$", "/m/Song$.mp3", false, "title=Song"},
    {"stream codes read text and keep none", "$r2 $T [$b]", "/m/01 Song [128].mp3", false,
     "title=Song;track=1"},
    {"the comment", "$T ($C)", "/m/Song (live).mp3", false, "title=Song;comment=live"},
    {"a dot after the track", "$r. $T ($Y)", "/m/3. Outro (1999).MP3", false,
     "title=Outro;year=1999;track=3"},
};

class NamePatternTable : public testing::TestWithParam<NameCase> {};

TEST_P(NamePatternTable, Reads) {
    const NameCase& c = GetParam();
    NamePattern pattern(c.pattern, c.underscores, someGenres());
    NameReading reading;
    bool matched = pattern.read(c.path, reading);
    // Comparing one string for the whole reading also catches a field that was filled but should
    // be absent.
    EXPECT_EQ(shown(matched, reading), c.expected) << c.pattern << " on " << c.path;
}

// Test names may hold only letters and digits here, so each word is capitalised and joined to the
// next: "digits only" becomes "DigitsOnly".
std::string caseName(const testing::TestParamInfo<NameCase>& info) {
    std::string name;
    bool upper = true;
    for (const char* p = info.param.what; *p != '\0'; ++p) {
        // The cast matters because isalnum and toupper are undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(*p))) {
            upper = true;
            continue;
        }
        name += upper ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Names, NamePatternTable, testing::ValuesIn(Cases), caseName);

// A pattern of many codes before a literal that is not there fails after trying each code at
// each place once, not every way of splitting the name among them.
TEST(NamePattern, ManyCodesBeforeAMissingLiteralFail) {
    // Fifteen codes stand before an "x" that 250 letters "a" never supply. Each code at each place
    // is about 15 x 251 = 3765 tries; the ways to split the name among them are far too many to
    // finish.
    NamePattern pattern("$T$A$a$Y$C$T$A$a$Y$C$T$A$a$Y$Cx", false, GenreList());
    NameReading reading;
    EXPECT_FALSE(pattern.read("/m/" + std::string(250, 'a') + ".mp3", reading));
}

TEST(NamePattern, ReadsFields) {
    EXPECT_TRUE(NamePattern("$A - $T", false, GenreList()).readsFields());
    // One code that fills a field is enough; $b beside it keeps nothing.
    EXPECT_TRUE(NamePattern("$r [$b]", false, GenreList()).readsFields());
    EXPECT_FALSE(NamePattern("$t - $b", false, GenreList()).readsFields());
    // Counts the folders above the file name, not the components, of which there are three.
    EXPECT_EQ(NamePattern("$A/$a/$T", false, GenreList()).folders(), 2u);
}

// A name that is not in the list yields the first page instead of failing, so the spelling at the
// call decides what is tested.
const CodePage& pageNamed(const char* name) {
    for (const CodePage& page : codePages())
        if (std::string(page.name) == name)
            return page;
    return codePages().front();
}

// What was read, fitted into the tag's fields: cut at their limits, the letters the set
// cannot hold kept and marked, a track too large for a tag left out.
TEST(NameTag, FitsTheFields) {
    NameReading reading;
    reading.texts[std::size_t(NameCode::Title)] = std::string(40, 't');
    // Three Cyrillic letters in UTF-8, two bytes each.
    reading.texts[std::size_t(NameCode::Artist)] = "\xD0\xBC\xD0\xB8\xD1\x80 Band";
    reading.texts[std::size_t(NameCode::Year)] = "19999";
    reading.texts[std::size_t(NameCode::Comment)] = std::string(30, 'c');
    reading.track = 300;
    // The last argument is the track the tag already has; 0 means none.
    NameTag tag = fitNameReading(reading, pageNamed("ISO-8859-1"), 0);
    ASSERT_TRUE(tag.texts[0]);
    EXPECT_EQ(tag.texts[0]->bytes, std::string(30, 't'));
    EXPECT_EQ(tag.texts[0]->cutOff, std::string(10, 't'));
    ASSERT_TRUE(tag.texts[1]);
    // One question mark for each letter, not for each of its two bytes.
    EXPECT_EQ(tag.texts[1]->bytes, "??? Band");
    EXPECT_EQ(tag.texts[1]->unencodable, "\xD0\xBC\xD0\xB8\xD1\x80");
    EXPECT_FALSE(tag.texts[2]);
    EXPECT_EQ(tag.texts[3]->bytes, "1999");
    EXPECT_TRUE(tag.texts[3]->cut());
    // The track of 300 was left out, so it takes no room from the comment.
    EXPECT_FALSE(tag.texts[4]->cut()) << "no track: the comment takes 30 bytes";
    EXPECT_FALSE(tag.track);
    EXPECT_EQ(tag.trackTooLarge, 300u);

    // The same reading again with a track that fits: an ID3v1 track uses the last two of the
    // comment's 30 bytes, which leaves 28.
    reading.track = 5;
    tag = fitNameReading(reading, pageNamed("UTF-8"), 0);
    EXPECT_EQ(tag.track, USHORT(5));
    EXPECT_EQ(tag.texts[4]->bytes, std::string(28, 'c')) << "beside the name's track";
    EXPECT_TRUE(tag.texts[1]->encodable());
    // Now the name gives no track, but the tag's own track 3 still claims those two bytes, so 30
    // letters are cut again.
    reading.track.reset();
    EXPECT_TRUE(fitNameReading(reading, pageNamed("UTF-8"), 3).texts[4]->cut())
        << "beside the track the tag keeps";
}

} // namespace
