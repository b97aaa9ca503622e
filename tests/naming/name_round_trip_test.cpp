// The round trip of renaming and reading back: for templates of $T $A $a $Y $r and $rN
// between literals that the fields do not hold, a file renamed after its tag and its new name
// read with the same template as a pattern gives back the tag's fields. Tags, templates and
// the spaces option are generated from a fixed seed, so that a failure can be run again.
#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "naming/name_pattern.h"
#include "naming/name_tag.h"
#include "naming/rename_by_template.h"
#include "platform/codepage/code_pages.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SampleFile = fs::path(TARVO_SOURCE_DIR) / "tests/data/mpeg1_l3_joint.mp3";

// The literals between codes, and the characters the fields are made of: none of the
// literals' characters but the space, none that a file name cannot hold ("/" and the
// characters a rename replaces), no "_" (it reads as a space) and letters beyond ASCII as
// ISO-8859-1 bytes.
const char* const Literals[] = {" - ", "-", " [", "] ", " # ", "+", " = ", "~", "] - ["};
const std::string FieldLetters = "abcXYZ019 .,'!&()\xE9\xFC\xDF\xC5";

class RoundTrip {
public:
    explicit RoundTrip(unsigned seed) : random(seed) {}

    // A text of 1 to most letters, without a space at either end, nor a dot at its start (a
    // rename makes a leading dot an underscore).
    std::string text(std::size_t most) {
        std::string text;
        std::size_t length = pick(most) + 1;
        while (text.size() < length)
            text += FieldLetters[pick(FieldLetters.size())];
        text.front() = text.front() == ' ' || text.front() == '.' ? 'q' : text.front();
        text.back() = text.back() == ' ' ? 'z' : text.back();
        return text;
    }

    Id3v1Tag tag() {
        Id3v1Tag tag;
        std::strcpy(tag.title, text(30).c_str());
        std::strcpy(tag.artist, text(30).c_str());
        std::strcpy(tag.album, text(30).c_str());
        std::strcpy(tag.year, text(4).c_str());
        tag.track = USHORT(pick(256));
        return tag;
    }

    // Some of the codes in some order, a literal between each two (and maybe around them).
    std::string templateText() {
        std::vector<std::string> codes = {"$T", "$A", "$a", "$Y", pick(2) ? "$r" : "$r2"};
        std::shuffle(codes.begin(), codes.end(), random);
        codes.resize(pick(codes.size()) + 1);
        std::string text = pick(4) == 0 ? "[" : "";
        for (std::size_t i = 0; i < codes.size(); ++i)
            text += (i == 0 ? "" : Literals[pick(std::size(Literals))]) + codes[i];
        return text + (pick(4) == 0 ? "]" : "");
    }

    bool coin() { return pick(2) == 0; }

private:
    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    }
    std::mt19937 random;
};

// What a pattern read, as the bytes the tag would get.
std::string readBack(const NameTag& tag, NameCode field) {
    const auto& text = tag.texts[std::size_t(field)];
    return text ? text->bytes : "(none)";
}

TEST(NameRoundTrip, RenamedNamesReadBackIntoTheirTags) {
    char folder[] = "/tmp/tarvo_round_trip_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const CodePage& latin1 = codePages().front();
    ASSERT_STREQ(latin1.name, "ISO-8859-1");
    GenreList genres;
    RoundTrip generate(2604);
    for (int round = 0; round < 300; ++round) {
        const std::string templateText = generate.templateText();
        const bool replaceSpaces = generate.coin();
        const fs::path original = fs::path(folder) / "original.mp3";
        fs::copy_file(SampleFile, original);
        AudioFile file(original.c_str());
        file.tag = generate.tag();
        const Id3v1Tag tag = file.tag;
        RenameResult renamed =
            renameTemplated(file, genres, templateText.c_str(), replaceSpaces, 0, &latin1);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + templateText + " gave " +
                     renamed.newPath);
        ASSERT_EQ(renamed.outcome, RenameOutcome::Renamed);

        NamePattern pattern(templateText, replaceSpaces, genres);
        NameReading reading;
        ASSERT_TRUE(pattern.read(renamed.newPath, reading));
        NameTag back = fitNameReading(reading, latin1, tag.track);
        auto expect = [&](const char* code, NameCode field, const char* value) {
            EXPECT_EQ(readBack(back, field),
                      templateText.find(code) != std::string::npos ? value : "(none)")
                << code;
        };
        expect("$T", NameCode::Title, tag.title);
        expect("$A", NameCode::Artist, tag.artist);
        expect("$a", NameCode::Album, tag.album);
        expect("$Y", NameCode::Year, tag.year);
        if (templateText.find("$r") != std::string::npos)
            EXPECT_EQ(back.track, tag.track);
        else
            EXPECT_FALSE(back.track);
        fs::remove(renamed.newPath);
    }
    fs::remove_all(folder);
}

} // namespace
