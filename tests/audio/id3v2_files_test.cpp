// Files that begin with an ID3v2 tag: Locked (their ID3v1 tag untouched, as if there were none)
// and Tagged (their ID3v1 tag read, written and removed like any other, the ID3v2 tag and the
// audio byte for byte as they were).
#include "audio/audio_file.h"
#include "audio_test_support.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

class FilesWithId3v2 : public AudioTest {};

// The bytes of path without its last 128 when it ends in a tag.
Bytes withoutTrailer(const Bytes& bytes) {
    if (bytes.size() >= 128 && std::memcmp(bytes.data() + bytes.size() - 128, "TAG", 3) == 0)
        return Bytes(bytes.begin(), bytes.end() - 128);
    return bytes;
}

void setTitle(AudioFile& file, const char* title) {
    std::memset(file.tag.title, 0, sizeof file.tag.title);
    std::strncpy(file.tag.title, title, sizeof file.tag.title - 1);
}

} // namespace

// Locked, the trailer of a file with both tags is not read and nothing is written; Tagged, it
// is read as any file's is.
TEST_F(FilesWithId3v2, TheTrailerIsReadOnlyWhenTagged) {
    const std::string path = dataPath("id3v2_and_v1.mp3");
    AudioFile locked(path.c_str());
    EXPECT_TRUE(locked.lockedById3v2());
    EXPECT_FALSE(locked.tagWritable());
    EXPECT_FALSE(locked.hasTag);
    EXPECT_STREQ(locked.tag.title, "");

    AudioFile tagged(path.c_str(), PathLook::lookFirst, Id3v2Files::Tagged);
    EXPECT_TRUE(tagged.hasId3v2);
    EXPECT_FALSE(tagged.lockedById3v2());
    EXPECT_TRUE(tagged.tagWritable());
    EXPECT_TRUE(tagged.hasTag);
    EXPECT_STREQ(tagged.tag.title, "Both Tags");
    EXPECT_STREQ(tagged.tag.artist, "Artist");
    // The time counts neither tag as audio, as for any tagged file.
    EXPECT_EQ(tagged.playingTime, locked.playingTime);
}

// Writing and removing touch only the last 128 bytes: the ID3v2 tag in front and the audio stay
// byte for byte, for a file that had a trailer and for one that gets its first.
TEST_F(FilesWithId3v2, WritingAndRemovingKeepTheId3v2TagAndTheAudio) {
    for (const char* name : {"id3v2_and_v1.mp3", "id3v2_only.mp3", "id3v24_utf8.mp3"}) {
        SCOPED_TRACE(name);
        const std::string path = temp.copy(name);
        const Bytes head = withoutTrailer(readBytes(path));
        {
            AudioFile file(path.c_str(), PathLook::lookFirst, Id3v2Files::Tagged);
            setTitle(file, "New Title");
            ASSERT_TRUE(file.writeTag(TagPadding::Zeros).succeeded());
        }
        Bytes written = readBytes(path);
        ASSERT_EQ(written.size(), head.size() + 128);
        EXPECT_TRUE(std::equal(head.begin(), head.end(), written.begin()));
        AudioFile again(path.c_str(), PathLook::lookFirst, Id3v2Files::Tagged);
        EXPECT_STREQ(again.tag.title, "New Title");
        EXPECT_EQ(again.removeTag().outcome, TagRemoveOutcome::Removed);
        EXPECT_EQ(readBytes(path), head);
    }
}

// A reload keeps the choice the object was made with.
TEST_F(FilesWithId3v2, AReloadKeepsTheChoice) {
    AudioFile file(dataPath("id3v2_and_v1.mp3").c_str(), PathLook::lookFirst, Id3v2Files::Tagged);
    file.load();
    EXPECT_TRUE(file.hasTag);
    EXPECT_EQ(file.id3v2Files, Id3v2Files::Tagged);
}

// The first tag's bytes come from the object's own stream, header, body and footer, as far as
// the limit and the file reach; nothing without a tag or a stream.
TEST_F(FilesWithId3v2, TheFirstTagsBytesAreReadAgainFromTheStream) {
    struct Case {
        const char* name;
        std::size_t size; // of the first tag
    };
    const Case cases[] = {{"id3v2_twice.mp3", 31},
                          {"id3v2_footer.mp3", 41},
                          {"id3v24_utf8.mp3", 694},
                          {"mpeg1_l3_joint.mp3", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = readBytes(dataPath(c.name));
        AudioFile file(dataPath(c.name).c_str());
        EXPECT_EQ(file.id3v2Size, c.size);
        std::string tag = file.readId3v2Tag(1 << 20);
        ASSERT_EQ(tag.size(), c.size);
        EXPECT_EQ(std::memcmp(tag.data(), bytes.data(), c.size), 0);
        EXPECT_EQ(file.readId3v2Tag(20).size(), std::min<std::size_t>(c.size, 20));
        file.closeStream();
        EXPECT_EQ(file.readId3v2Tag(1 << 20), "");
    }
    // A tag whose size reaches past the end of the file gives what the file holds.
    AudioFile pastEnd(dataPath("id3v2_past_end.mp3").c_str());
    EXPECT_EQ(pastEnd.readId3v2Tag(1 << 20).size(), fileSize(dataPath("id3v2_past_end.mp3")));
}
