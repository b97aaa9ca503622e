#include "audio/audio_file.h"
#include "audio/long_name.h"
#include "audio/long_name_value.h"
#include "audio/rename_no_replace.h"
#include "audio_test_support.h"
#include "support/fat_mount.h"
#include "support/full_attributes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

class Rename : public AudioTest {};

// The raw value of the .LONGNAME attribute of path, or empty.
Bytes longNameOf(const std::string& path) {
    // getxattr fails when the value exceeds the buffer, so one over 1024 bytes comes back empty,
    // just like a missing attribute.
    unsigned char value[1024];
    ssize_t n = getxattr(path.c_str(), LongNameAttribute, value, sizeof value);
    return n > 0 ? Bytes(value, value + n) : Bytes();
}

// Builds the expected value by hand, so longNameValue is not checked against itself: FD FF, a
// 16-bit length with the low byte first, then the text without a terminator. A length above 65535
// would not fit.
Bytes eatAscii(const std::string& text) {
    Bytes value = {0xFD, 0xFF, static_cast<unsigned char>(text.size() & 0xFF),
                   static_cast<unsigned char>(text.size() >> 8)};
    for (char c : text) {
        value.push_back(static_cast<unsigned char>(c));
    }
    return value;
}

// Probes by really setting an attribute, which stays on the file; comparisons of file contents do
// not see it.
bool userAttributesWork(const std::string& path) {
    return setxattr(path.c_str(), "user.tarvo-test", "1", 1, 0) == 0;
}

} // namespace

TEST(LongName, TextIsTheNameWithoutItsExtension) {
    struct Case {
        const char* path;
        const char* text;
    };
    // Only the last dot of the last path component starts an extension: "a.b.mp3" gives "a.b", and
    // the dot in "music.d" is ignored. A leading dot does not count, so ".mp3" stays whole, and a
    // path ending in a slash gives an empty text.
    const Case cases[] = {
        {"/music/Artist - Title.mp3", "Artist - Title"},
        {"/music/a.b.mp3", "a.b"},
        {"/music/noextension", "noextension"},
        {"/music/.mp3", ".mp3"},
        {"/music.d/file", "file"},
        {"plain.mp3", "plain"},
        {"/music/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(longNameText(c.path), c.text) << c.path;
    }
}

TEST(LongName, ValueIsEatAsciiLittleEndian) {
    EXPECT_EQ(longNameValue("Artist - Title"), eatAscii("Artist - Title"));
    Bytes value = longNameValue("Artist - Title");
    ASSERT_EQ(value.size(), 18u); // cbValue of the FEA2 entry: 4 + 14
    EXPECT_EQ(value[2], 14);
    EXPECT_EQ(value[3], 0);
    // A length above 255 needs both length bytes: 300 is 0x012C, so the low byte is 0x2C and the
    // high byte 1.
    std::string longText(300, 'x');
    Bytes big = longNameValue(longText);
    EXPECT_EQ(big[2], 300 & 0xFF);
    EXPECT_EQ(big[3], 300 >> 8);
}

TEST_F(Rename, RenamesRecordsTheLongNameAndReloads) {
    std::string from = temp.copy("tag_v11_track.mp3", "old name.mp3");
    // Without attribute support the long name could not be stored, and the plain Renamed outcome
    // below could not be expected.
    if (!userAttributesWork(from)) {
        GTEST_SKIP() << "no user extended attributes on /tmp";
    }
    std::string to = temp.path("Artist - Title.mp3");
    AudioFile file(from.c_str());
    // With the stream closed first, hasStream() being true afterwards shows that renameTo opened
    // the file again.
    file.closeStream();
    FileRenameResult result = file.renameTo(to.c_str());
    ASSERT_TRUE(result.renamed());
    EXPECT_EQ(result.outcome, FileRenameOutcome::Renamed);
    EXPECT_EQ(result.reload.state, LoadState::Loaded);
    EXPECT_EQ(file.path, to);
    EXPECT_TRUE(file.hasStream());
    EXPECT_STREQ(file.tag.title, "Intro");
    EXPECT_FALSE(std::filesystem::exists(from));
    EXPECT_EQ(readBytes(to), readBytes(dataPath("tag_v11_track.mp3")));
    EXPECT_EQ(longNameOf(to), eatAscii("Artist - Title"));
}

TEST_F(Rename, NeverReplacesAnExistingFile) {
    std::string from = temp.copy("tag_v11_track.mp3", "a.mp3");
    // The two files come from different sources, so a replacement would show in the byte
    // comparisons at the end.
    std::string taken = temp.copy("mpeg1_l3_mono.mp3", "b.mp3");
    AudioFile file(from.c_str());
    file.closeStream();
    FileRenameResult result = file.renameTo(taken.c_str());
    EXPECT_FALSE(result.renamed());
    EXPECT_EQ(result.outcome, FileRenameOutcome::NotRenamed);
    EXPECT_EQ(result.error, EEXIST);
    EXPECT_EQ(file.path, from);
    EXPECT_TRUE(file.hasStream()); // reloaded under the old path
    EXPECT_EQ(result.reload.state, LoadState::Loaded);
    EXPECT_STREQ(file.tag.title, "Intro");
    EXPECT_EQ(readBytes(from), readBytes(dataPath("tag_v11_track.mp3")));
    EXPECT_EQ(readBytes(taken), readBytes(dataPath("mpeg1_l3_mono.mp3")));
}

TEST_F(Rename, AFailedRenameReloadsUnderTheOldPath) {
    std::string from = temp.copy("tag_v11_track.mp3", "a.mp3");
    AudioFile file(from.c_str());
    file.closeStream();
    // The parent directories do not exist, so the rename itself fails; the path must then stay the
    // old one.
    EXPECT_FALSE(file.renameTo(temp.path("missing/dir/b.mp3").c_str()).renamed());
    EXPECT_EQ(file.path, from);
    EXPECT_EQ(file.tag.track, 7);
}

// Callers report the failed rename with its error number; the reload under the old path must
// not replace it (here the reload has news of its own: no frame header).
TEST_F(Rename, AFailedRenameReturnsItsOwnError) {
    std::string from = temp.copy("garbage.mp3");
    AudioFile file(from.c_str());
    file.closeStream();
    FileRenameResult result = file.renameTo(temp.path("missing/dir/b.mp3").c_str());
    EXPECT_FALSE(result.renamed());
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_TRUE(result.reload.noFrameHeader); // the reload's own news stays apart
    EXPECT_EQ(file.path, from);
}

// Only regular files are renamed: a FIFO (or a device) that took a listed file's name stays.
TEST_F(Rename, SomethingOtherThanARegularFileIsNotRenamed) {
    std::string from = temp.path("fifo.mp3");
    ASSERT_EQ(mkfifo(from.c_str(), 0600), 0);
    // A plain blocking open of a FIFO for reading waits for a writer, and there is none, so this
    // test would hang if loading did that.
    AudioFile file(from.c_str());
    FileRenameResult result = file.renameTo(temp.path("renamed.mp3").c_str());
    EXPECT_FALSE(result.renamed());
    EXPECT_EQ(result.outcome, FileRenameOutcome::NotRegular);
    EXPECT_EQ(file.path, from);
    EXPECT_TRUE(std::filesystem::exists(from));
    EXPECT_FALSE(std::filesystem::exists(temp.path("renamed.mp3")));
}

// Expects a case-sensitive file system: elsewhere the old spelling would still be found after the
// rename. The stream is not closed beforehand, and only renamed() is asked, so the test does not
// need attribute support.
TEST_F(Rename, CaseChangeIsARealRename) {
    std::string from = temp.copy("mpeg1_l3_mono.mp3", "song.mp3");
    std::string to = temp.path("Song.mp3");
    AudioFile file(from.c_str());
    ASSERT_TRUE(file.renameTo(to.c_str()).renamed());
    EXPECT_EQ(file.path, to);
    EXPECT_TRUE(std::filesystem::exists(to));
    EXPECT_FALSE(std::filesystem::exists(from));
}

// A file whose attributes are full (as on a file system without user attributes): the rename
// stands and the result says the attribute is missing, with its error; whether that is told
// (option "-e") is the front end's.
TEST_F(Rename, AnAttributeThatCannotBeWrittenIsInTheResult) {
    std::string from = temp.copy("tag_v11_track.mp3", "full.mp3");
    std::string to = temp.path("renamed full.mp3");
    // Must come before the rename, since attributes belong to the file and move with it. The
    // returned error number is kept because the rename has to report the same one.
    int refusal = fillUserAttributes(from);
    if (refusal == 0) {
        GTEST_SKIP() << "the user attributes of a file cannot be filled here";
    }
    AudioFile file(from.c_str());
    file.closeStream();
    FileRenameResult result = file.renameTo(to.c_str());
    // renamed() is true with or without the stored long name; only the outcome tells the two
    // apart.
    ASSERT_TRUE(result.renamed());
    EXPECT_EQ(result.outcome, FileRenameOutcome::RenamedWithoutLongName);
    EXPECT_EQ(result.error, refusal);
    EXPECT_EQ(file.path, to);
    EXPECT_TRUE(std::filesystem::exists(to));
    EXPECT_FALSE(std::filesystem::exists(from));
}

// The fallback where renameat2 is missing must refuse a taken name just the same.
TEST_F(Rename, LinkFallbackNeverReplaces) {
    std::string from = temp.copy("mpeg1_l3_mono.mp3", "a.mp3");
    std::string taken = temp.copy("tag_v11_track.mp3", "b.mp3");
    EXPECT_FALSE(renameByLink(from.c_str(), taken.c_str()));
    // errno is checked straight after the call, before the file reads below can overwrite it.
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(readBytes(taken), readBytes(dataPath("tag_v11_track.mp3")));
    EXPECT_TRUE(std::filesystem::exists(from));

    std::string to = temp.path("c.mp3");
    // Linking alone would leave the old name in place, so the check that it is gone matters as
    // much as the one on the new name.
    EXPECT_TRUE(renameByLink(from.c_str(), to.c_str()));
    EXPECT_FALSE(std::filesystem::exists(from));
    EXPECT_EQ(readBytes(to), readBytes(dataPath("mpeg1_l3_mono.mp3")));
    // The taken file is still there, so renameNoReplace must refuse it with the same errno as the
    // fallback did.
    EXPECT_FALSE(renameNoReplace(to.c_str(), taken.c_str()));
    EXPECT_EQ(errno, EEXIST);
}

// A link named z.mp3 was renamed, and .LONGNAME went through it onto the file it points to,
// which kept its name. The attribute goes on what was renamed: the link itself, which Linux
// does not let carry user attributes, so the result says it is missing.
TEST_F(Rename, ALinkIsRenamedItselfAndItsTargetGetsNoAttribute) {
    std::string target = temp.copy("tag_v11_track.mp3", "Intro.mp3");
    if (!userAttributesWork(target)) {
        GTEST_SKIP() << "no user extended attributes on /tmp";
    }
    removexattr(target.c_str(), "user.tarvo-test");
    std::string link = temp.path("z.mp3");
    ASSERT_EQ(symlink("Intro.mp3", link.c_str()), 0);
    std::string to = temp.path("Intro_1.mp3");
    AudioFile file(link.c_str());
    file.closeStream();
    FileRenameResult result = file.renameTo(to.c_str());
    ASSERT_TRUE(result.renamed());
    EXPECT_TRUE(std::filesystem::is_symlink(to));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    EXPECT_EQ(longNameOf(target), Bytes()) << "the file that was not renamed";
    EXPECT_EQ(result.outcome, FileRenameOutcome::RenamedWithoutLongName);
    EXPECT_NE(result.error, 0);
    EXPECT_STREQ(file.tag.title, "Intro") << "the link still leads to the file";
}

// On FAT every rename failed with "Operation not permitted": renameat2 with RENAME_NOREPLACE
// is refused there (EINVAL), and FAT keeps no hard links (EPERM). The rename works, and still
// never replaces a file, also one whose name differs only in letter case, which FAT takes for
// the same name.
TEST(RenameOnFat, RenamesWithoutEverReplacing) {
    FatMount fat;
    REQUIRE_FAT_MOUNT(fat);
    std::string from = fat.put(dataPath("mpeg1_l3_joint.mp3"), "song.mp3");
    std::string taken = fat.put(dataPath("tag_v11_track.mp3"), "Intro.mp3");
    for (const char* name : {"Intro.mp3", "INTRO.mp3", "intro.MP3"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(renameNoReplace(from.c_str(), (fat.root / name).c_str()));
        EXPECT_EQ(errno, EEXIST);
        EXPECT_EQ(readBytes(taken), readBytes(dataPath("tag_v11_track.mp3")));
        EXPECT_EQ(readBytes(from), readBytes(dataPath("mpeg1_l3_joint.mp3")));
    }
    std::string to = (fat.root / "New Name.mp3").string();
    ASSERT_TRUE(renameNoReplace(from.c_str(), to.c_str())) << std::strerror(errno);
    EXPECT_EQ(readBytes(to), readBytes(dataPath("mpeg1_l3_joint.mp3")));
    EXPECT_FALSE(std::filesystem::exists(from));
    // A rename that fails after the name was taken leaves nothing behind.
    EXPECT_FALSE(renameNoReplace((fat.root / "gone.mp3").c_str(), from.c_str()));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(from));
}

// The attribute as it stood before a rename is read whole and put back as it was, or taken
// away where there was none.
TEST_F(Rename, TheLongNameValueIsReadAndPutBackAsItWas) {
    std::string path = temp.copy("tag_v11_track.mp3", "song.mp3");
    if (!userAttributesWork(path)) {
        GTEST_SKIP() << "no user extended attributes on /tmp";
    }
    EXPECT_EQ(readLongNameValue(path.c_str()), LongNameValue{});
    const LongNameValue odd{true, std::string("\0\x01 any bytes \xFF", 15)};
    ASSERT_EQ(putLongNameValue(path.c_str(), odd), 0);
    EXPECT_EQ(readLongNameValue(path.c_str()), odd);
    ASSERT_EQ(writeLongName(path.c_str()) ? 0 : errno, 0);
    EXPECT_NE(readLongNameValue(path.c_str()), odd);
    ASSERT_EQ(putLongNameValue(path.c_str(), odd), 0);
    EXPECT_EQ(readLongNameValue(path.c_str()), odd);
    EXPECT_EQ(putLongNameValue(path.c_str(), LongNameValue{}), 0);
    EXPECT_FALSE(readLongNameValue(path.c_str()).present);
    EXPECT_EQ(putLongNameValue(path.c_str(), LongNameValue{}), 0);
    EXPECT_EQ(putLongNameValue(temp.path("gone.mp3").c_str(), odd), ENOENT);
}
