// tarvo-cli end to end: the built program on real encoder files (tests/data) and copies of them.
#include "cli/cli_report.h"
#include "cli_run.h"
#include "flat_json.h"
#include "support/write_watch.h"
#include "temp_tree.h"
#include "unreadable_directory.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path DataDirectory = fs::path(TARVO_SOURCE_DIR) / "tests/data";

std::string data(const std::string& name) {
    return (DataDirectory / name).string();
}

// Runs info --json on one path and parses its single line. The exit status is not looked at, so a
// caller that cares about it has to run the command itself. A wrong number of lines is recorded
// with EXPECT, as ASSERT cannot be used in a function that returns a value; with no line at all a
// default FlatJson comes back.
FlatJson infoOf(const std::string& path) {
    CliRun run = runCli({"info", "--json", path});
    std::vector<std::string> lines = linesOf(run.out);
    EXPECT_EQ(lines.size(), 1u) << run.out << run.err;
    return lines.empty() ? FlatJson{} : parseFlatJson(lines[0]);
}

// Reads in binary mode, so that tests can compare files byte for byte. A file that cannot be
// opened reads as "", which a comparison of two such results would not notice.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// --- info --json ------------------------------------------------------------------------

TEST(CliInfo, KeysInOrderWithTheirTypes) {
    FlatJson json = infoOf(data("tag_v11_track.mp3"));
    ASSERT_TRUE(json.valid);
    // The order counts: the vectors are compared whole, so a key added, dropped or moved in the
    // output fails here until this list is changed with it.
    const std::vector<std::string> keys = {
        "path",    "fileMissing", "readOnly",     "headerFound", "versionCode",   "layer",
        "bitRate", "sampleRate",  "channelMode",  "jointStereo", "emphasis",      "crcProtected",
        "padding", "privateBit",  "copyright",    "original",    "modeExtension", "playingTime",
        "hasTag",  "hasId3v2",    "id3v2Version", "title",       "artist",        "album",
        "year",    "comment",     "track",        "genre",       "genreName"};
    ASSERT_EQ(json.keys(), keys);
    const std::set<std::string> flags = {"fileMissing", "readOnly",   "headerFound", "crcProtected",
                                         "padding",     "privateBit", "copyright",   "original",
                                         "hasTag",      "hasId3v2"};
    const std::set<std::string> texts = {"path", "title",   "artist",   "album",
                                         "year", "comment", "genreName"};
    // Sorts the 29 keys into kinds: 10 flags must be the bare words true or false, 7 texts must be
    // JSON strings, and the 11 left over must be unquoted and hold a digit. A new key in neither
    // set is therefore taken for a number. id3v2Version is left out here, as it may be a text or
    // null.
    for (size_t i = 0; i < json.fields.size(); ++i) {
        const auto& [key, value] = json.fields[i];
        if (flags.count(key) != 0) {
            EXPECT_TRUE(value == "true" || value == "false") << key << "=" << value;
        } else if (texts.count(key) != 0) {
            EXPECT_TRUE(json.isString[i]) << key;
        } else if (key != "id3v2Version") {
            EXPECT_FALSE(json.isString[i]) << key;
            EXPECT_NE(value.find_first_of("0123456789"), std::string::npos) << key << "=" << value;
        }
    }
    // The file has no ID3v2 tag, so there is no version to show: null, not an empty text.
    EXPECT_EQ(json["id3v2Version"], "null");
}

// What info must report for one encoder file. bitRate is in kbit/s and sampleRate in Hz. In the
// table below versionCode 3 stands for MPEG 2.5, and channelMode counts stereo 0, joint stereo 1,
// dual channel 2, mono 3, as the two bits of an MPEG frame header do.
struct StreamCase {
    const char* file;
    int versionCode, layer, bitRate, sampleRate, channelMode;
    bool crc, copyright, original, privateBit;
    int emphasis;
};

// What the encoders were asked for (tests/data/make_test_files.sh).
const StreamCase streamCases[] = {
    {"mpeg1_l3_joint.mp3", 1, 3, 128, 44100, 1, false, false, true, false, 0},
    {"mpeg1_l3_stereo_crc.mp3", 1, 3, 160, 44100, 0, true, false, true, false, 0},
    {"mpeg1_l3_copyright_nonoriginal_emphasis.mp3", 1, 3, 96, 32000, 0, false, true, false, false,
     1},
    {"mpeg1_l3_dual.mp3", 1, 3, 192, 48000, 2, false, false, true, false, 0},
    {"mpeg1_l3_mono.mp3", 1, 3, 64, 44100, 3, false, false, true, false, 0},
    {"mpeg2_l3_joint.mp3", 2, 3, 64, 22050, 1, false, false, true, false, 0},
    {"mpeg2_l3_mono.mp3", 2, 3, 32, 16000, 3, false, false, true, false, 0},
    {"mpeg25_l3_mono_8000.mp3", 3, 3, 16, 8000, 3, false, false, true, false, 0},
    {"mpeg25_l3_mono_12000.mp3", 3, 3, 24, 12000, 3, false, false, true, false, 0},
    {"mpeg25_l3_stereo_11025.mp3", 3, 3, 32, 11025, 0, false, false, true, false, 0},
    {"mpeg1_l2_stereo.mp3", 1, 2, 192, 48000, 0, false, false, true, false, 0},
    {"mpeg1_l2_joint_crc_copyright_private.mp3", 1, 2, 128, 44100, 1, true, true, true, true, 0},
    {"mpeg1_l2_dual_nonoriginal_ccitt.mp3", 1, 2, 128, 32000, 2, false, false, false, false, 3},
    {"mpeg1_l2_mono_emphasis.mp3", 1, 2, 64, 44100, 3, false, false, true, false, 1},
    {"mpeg2_l2_stereo.mp3", 2, 2, 96, 24000, 0, false, false, true, false, 0},
    {"mpeg2_l2_mono_crc.mp3", 2, 2, 32, 16000, 3, true, false, true, false, 0},
};

// FlatJson gives its values back as text, so an expected bool is compared as the JSON word.
std::string flag(bool value) {
    return value ? "true" : "false";
}

// The joint-stereo value for layer and mode extension.
int jointStereoValue(int layer, int modeExtension) {
    // Rows are layers, columns mode extensions; both must lie in 0 to 3. The same extension means
    // different things by layer: extension 1 gives 8 in layer 2 but 4 in layer 3. Row 0 is there
    // so that the layer can be used as the index without subtracting one.
    static const int table[4][4] = {{0, 0, 0, 0}, {4, 8, 12, 16}, {4, 8, 12, 16}, {0, 4, 8, 16}};
    return table[layer][modeExtension];
}

// Checks each header field of the untouched encoder files against the table. The files carry no
// tag, so the last lines also fix what info says of a missing one.
TEST(CliInfo, StreamPropertiesOfEncoderFiles) {
    for (const StreamCase& c : streamCases) {
        SCOPED_TRACE(c.file);
        FlatJson json = infoOf(data(c.file));
        ASSERT_TRUE(json.valid);
        EXPECT_EQ(json["headerFound"], "true");
        EXPECT_EQ(json["versionCode"], std::to_string(c.versionCode));
        EXPECT_EQ(json["layer"], std::to_string(c.layer));
        EXPECT_EQ(json["bitRate"], std::to_string(c.bitRate));
        EXPECT_EQ(json["sampleRate"], std::to_string(c.sampleRate));
        EXPECT_EQ(json["channelMode"], std::to_string(c.channelMode));
        EXPECT_EQ(json["crcProtected"], flag(c.crc));
        EXPECT_EQ(json["copyright"], flag(c.copyright));
        EXPECT_EQ(json["original"], flag(c.original));
        EXPECT_EQ(json["privateBit"], flag(c.privateBit));
        EXPECT_EQ(json["emphasis"], std::to_string(c.emphasis));
        // The mode extension is read from the output because the table does not list it. What is
        // tested is that jointStereo fits the layer and the extension that info itself reports.
        int modeExtension = std::stoi(json["modeExtension"]);
        // Outside joint stereo the extension bits have no meaning, so the value must be 0 whatever
        // they hold.
        int expectedJoint = c.channelMode == 1 ? jointStereoValue(c.layer, modeExtension) : 0;
        EXPECT_EQ(json["jointStereo"], std::to_string(expectedJoint));
        auto length = fs::file_size(data(c.file));
        // 1 kbit/s is 125 bytes a second, so the time is the file's length over bitRate * 125,
        // fractions dropped. At 128 kbit/s that is 16000 bytes a second: 40000 bytes would give 2.
        EXPECT_EQ(json["playingTime"], std::to_string(length / (c.bitRate * 125)));
        EXPECT_EQ(json["hasTag"], "false");
        // A genre byte holds 0 to 255, so 256 can stand for "no tag" without being mistaken for a
        // stored genre; 255 is a value that a tag can hold, as TagFields shows.
        EXPECT_EQ(json["genre"], "256");
        EXPECT_EQ(json["genreName"], "null");
    }
}

// The two flags are independent of each other: a file can have an ID3v2 tag and still no frame
// header that is found, as with the truncated tag below.
struct EdgeCase {
    const char* file;
    bool headerFound;
    bool hasId3v2;
};

// Files at the limits of the header search: junk before the first frame, ID3v2 tags with odd or
// broken sizes, and files too short to hold a frame. info must give a valid line for each of them,
// also for the empty one.
TEST(CliInfo, HandMadeEdgeFiles) {
    const EdgeCase cases[] = {
        {"riff.mp3", true, false},
        {"junk_100_before_frame.mp3", true, false},
        {"junk_2048_before_frame.mp3", true, false},
        {"junk_2052_before_frame.mp3", true, false},
        {"id3v2_padding_10k.mp3", true, true},
        {"id3v2_size_257.mp3", true, true},
        {"id3v2_bad_size_bits.mp3", false, true},
        {"id3v2_truncated.mp3", false, true},
        {"empty.mp3", false, false},
        {"tiny_3_bytes.mp3", false, false},
        {"header_only.mp3", true, false},
        {"garbage.mp3", false, false},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.file);
        FlatJson json = infoOf(data(c.file));
        ASSERT_TRUE(json.valid);
        EXPECT_EQ(json["headerFound"], flag(c.headerFound));
        EXPECT_EQ(json["hasId3v2"], flag(c.hasId3v2));
        // Without a header the stream values must be 0 and not left over or made up. Where a
        // header is found they are not checked here, since the table only says that it exists.
        if (!c.headerFound) {
            EXPECT_EQ(json["layer"], "0");
            EXPECT_EQ(json["bitRate"], "0");
            EXPECT_EQ(json["playingTime"], "0");
        }
    }
    FlatJson truncated = infoOf(data("id3v2_truncated.mp3"));
    EXPECT_EQ(truncated["id3v2Version"], "2.3.-1"); // the revision byte is missing
    // A free-format frame header names no bit rate. Both the rate and the playing time, which is
    // worked out by dividing by that rate, must then be 0.
    FlatJson freeFormat = infoOf(data("free_format.mp3"));
    EXPECT_EQ(freeFormat["bitRate"], "0");
    EXPECT_EQ(freeFormat["playingTime"], "0");
}

// Reads the ID3v1 fields of ready-made files: a 1.1 tag with a track, a 1.0 tag whose comment
// fills its field, and a tag with fields at their largest values.
TEST(CliInfo, TagFields) {
    FlatJson v11 = infoOf(data("tag_v11_track.mp3"));
    EXPECT_EQ(v11["hasTag"], "true");
    EXPECT_EQ(v11["title"], "Intro");
    EXPECT_EQ(v11["artist"], "The Band");
    EXPECT_EQ(v11["album"], "First Album");
    EXPECT_EQ(v11["year"], "1999");
    EXPECT_EQ(v11["comment"], "Nice");
    EXPECT_EQ(v11["track"], "7");
    EXPECT_EQ(v11["genre"], "17");
    EXPECT_EQ(v11["genreName"], "Rock");

    // The padding spaces must be gone from the title. The comment takes all 30 bytes, including
    // the two that ID3v1.1 would use for the track, so the track must read as 0 and the comment
    // must not lose its end.
    FlatJson v10 = infoOf(data("tag_v10_full_comment.mp3"));
    EXPECT_EQ(v10["title"], "Title Padded With Spaces");
    EXPECT_EQ(v10["comment"], "A comment of thirty bytes long");
    EXPECT_EQ(v10["track"], "0");

    // A title of 30 bytes fills its field and has no terminator, so the reader has to stop at the
    // field's width. Genre 255 is reported as it is stored, without a name.
    FlatJson full = infoOf(data("tag_full_title.mp3"));
    EXPECT_EQ(full["title"], std::string(30, 'T'));
    EXPECT_EQ(full["artist"], "Bj\xc3\xb6rk"); // the Latin-1 byte F6 as the character U+00F6
    EXPECT_EQ(full["track"], "255");
    EXPECT_EQ(full["genre"], "255");
    EXPECT_EQ(full["genreName"], "null");

    EXPECT_EQ(infoOf(data("tag_lowercase.mp3"))["hasTag"], "false");
}

// By default an ID3v2 tag in front makes info pass over the ID3v1 tag at the end: hasTag is false
// and the title empty, although the trailer is there. Id3v2FilesAreTaggedOnRequest reads the same
// file with the trailer shown.
TEST(CliInfo, Id3v2InFrontHidesTheTrailer) {
    std::string bytes = bytesOf(data("id3v2_and_v1.mp3"));
    FlatJson json = infoOf(data("id3v2_and_v1.mp3"));
    EXPECT_EQ(json["hasId3v2"], "true");
    EXPECT_EQ(json["hasTag"], "false");
    EXPECT_EQ(json["title"], "");
    // Bytes 3 and 4 of an ID3v2 header are the major version and the revision, after the three
    // letters "ID3". Bytes 3 and 0 must be shown as "2.3.0".
    EXPECT_EQ(json["id3v2Version"],
              "2." + std::to_string(int(bytes[3])) + "." + std::to_string(int(bytes[4])));
}

// The JSON form gives one line for each path named, in the order of the arguments, so a caller can
// match lines to paths even when a file is missing. The missing one still makes the status 1,
// while the file after it is read as usual.
TEST(CliInfo, MissingPathGetsItsLine) {
    CliRun run = runCli({"info", "--json", "/nonexistent/a.mp3", data("tag_v11_track.mp3")});
    EXPECT_EQ(run.status, 1);
    std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 2u);
    FlatJson missing = parseFlatJson(lines[0]);
    EXPECT_EQ(missing["path"], "/nonexistent/a.mp3");
    EXPECT_EQ(missing["fileMissing"], "true");
    EXPECT_EQ(parseFlatJson(lines[1])["fileMissing"], "false");
}

// Looks for the pieces of the human form without fixing its layout. "ID3v1.1" must appear because
// this tag holds a track number. A missing file is told on standard error here, with status 1.
TEST(CliInfo, HumanFormShowsPanelAndFields) {
    CliRun run = runCli({"info", data("tag_v11_track.mp3")});
    EXPECT_EQ(run.status, 0);
    for (const char* expected :
         {"tag_v11_track.mp3\n", "MPEG 1", "Layer 3", "44100 Hz", "128 kbits/s", "Intro",
          "The Band", "First Album", "1999", "17 Rock", "ID3v1.1"}) {
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    }
    CliRun missing = runCli({"info", "/nonexistent/a.mp3"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("/nonexistent/a.mp3"), std::string::npos);
}

// --- directories ------------------------------------------------------------------------

class CliTree : public testing::Test {
protected:
    // Copies a data file into the test's own tree, making the folders on the way, and returns the
    // new path. Tests that change files must work on such copies. copy_file throws when the target
    // exists, so a test can use each name once.
    fs::path copy(const std::string& source, const std::string& relative) {
        fs::path target = tree.root / relative;
        fs::create_directories(target.parent_path());
        fs::copy_file(data(source), target);
        return target;
    }
    // The paths that info lists for directory, in the order of the output, so that a test can
    // check the order of the walk as well as its choice of files. A status other than 0 is
    // recorded as a failure, but the paths found are still returned.
    std::vector<std::string> listedPaths(const std::string& directory) {
        CliRun run = runCli({"info", "--json", directory});
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> paths;
        for (const std::string& line : linesOf(run.out))
            paths.push_back(parseFlatJson(line)["path"]);
        return paths;
    }
    // gtest builds a new fixture object for each test, so files of one test are not met by
    // another.
    TempTree tree;
};

// The walk takes the extension in any letter case, passes over hidden files and folders and other
// extensions, and goes into a folder even when its name ends in ".mp3". B.MP3 comes before a.mp3,
// as their byte values have it.
TEST_F(CliTree, DirectoryIsWalkedLikeTheFileList) {
    copy("mpeg1_l3_joint.mp3", "a.mp3");
    copy("mpeg1_l3_joint.mp3", "B.MP3");
    copy("mpeg1_l3_joint.mp3", "sub/deeper/c.Mp3");
    copy("mpeg1_l3_joint.mp3", ".hidden/d.mp3");
    copy("mpeg1_l3_joint.mp3", ".e.mp3");
    copy("mpeg1_l3_joint.mp3", "f.txt");
    copy("mpeg1_l3_joint.mp3", "x.mp3/g.mp3");
    // Both links lead back to a folder above them. A walk that followed links would list files a
    // second time or go round without end.
    fs::create_symlink(tree.root, tree.root / "sub" / "loop");
    fs::create_symlink(tree.root / "sub", tree.root / "sub" / "deeper" / "back");
    std::string root = tree.root.string();
    const std::vector<std::string> expected = {root + "/B.MP3", root + "/a.mp3",
                                               root + "/sub/deeper/c.Mp3", root + "/x.mp3/g.mp3"};
    EXPECT_EQ(listedPaths(root), expected);
    EXPECT_EQ(listedPaths(root + "/"), expected); // no doubled "/"
}

// Files are looked up by their name in their folder, which is opened once two paths in a row
// share it: paths taking turns between folders, runs of one folder, then of another, folders
// reached through a link or "..", relative paths, a missing file, a missing folder, a file used as
// a folder, a trailing "/", a FIFO, a walked folder and one name in two folders, told in one
// command exactly as each is told by a command of its own (the same lines, the same messages, the
// worst status).
TEST_F(CliTree, ManyPathsAreToldAsEachAlone) {
    copy("tag_v11_track.mp3", "a/1.mp3");
    copy("mpeg1_l3_joint.mp3", "a/2.mp3");
    copy("mpeg2_l2_stereo.mp3", "b/3.mp3");
    copy("tag_v10_full_comment.mp3", "a/4.mp3");
    copy("mpeg1_l3_mono.mp3", "b/1.mp3"); // a name of both folders, another file in each
    // A plain open of a FIFO for reading waits until some process opens it for writing, and none
    // does here. A run that opened it so would hang until the alarm ends it.
    ASSERT_EQ(mkfifo((tree.root / "a" / "pipe.mp3").c_str(), 0600), 0);
    fs::create_symlink(tree.root / "a", tree.root / "link");
    const std::string a = (tree.root / "a").string();
    // The order is part of the test: neighbours in the list share a folder or change it. The
    // relative paths count from the tree's root, which is passed as the working directory below.
    const std::vector<std::string> paths = {"a/1.mp3",
                                            "b/1.mp3",
                                            "a/2.mp3",
                                            "a/4.mp3",
                                            "b/3.mp3",
                                            "b/1.mp3",
                                            "a/gone.mp3",
                                            "a/1.mp3",
                                            "a/2.mp3",
                                            "none/x.mp3",
                                            "none/y.mp3",
                                            "a/1.mp3/x.mp3",
                                            "a/1.mp3/",
                                            "link/2.mp3",
                                            "link/1.mp3",
                                            "1.mp3",
                                            "a/../b/3.mp3",
                                            "a/../b/1.mp3",
                                            "a/pipe.mp3",
                                            "a/4.mp3",
                                            "a",
                                            a + "/4.mp3",
                                            a + "/2.mp3",
                                            "/proc/1/map_files/x.mp3",
                                            "/proc/1/map_files/y.mp3",
                                            "a/2.mp3",
                                            "b/1.mp3",
                                            "b/1.mp3"};
    for (bool json : {true, false}) {
        SCOPED_TRACE(json ? "--json" : "human");
        std::vector<std::string> words = {"info"};
        if (json)
            words.push_back("--json");
        // Gathers what the single runs print, joined in the order of the paths, and keeps the
        // highest of their statuses. The one run over all the paths must match the three of them
        // exactly.
        CliRun alone{0, "", ""};
        for (const std::string& path : paths) {
            std::vector<std::string> one = words;
            one.push_back(path);
            CliRun run = runCli(one, "", tree.root.string());
            alone.status = std::max(alone.status, run.status);
            alone.out += run.out;
            alone.err += run.err;
        }
        words.insert(words.end(), paths.begin(), paths.end());
        CliRun together = runCli(words, "", tree.root.string());
        EXPECT_EQ(together.status, alone.status);
        EXPECT_EQ(together.out, alone.out);
        EXPECT_EQ(together.err, alone.err);
        // Guards against a comparison that holds only because both sides are empty: a file known
        // to be good must appear in the output.
        EXPECT_NE(together.out.find("b/3.mp3"), std::string::npos) << together.out;
    }
}

// A folder without files is a success with no output, while a path that exists but is neither a
// regular file nor a folder, such as a device, is an error that names it.
TEST_F(CliTree, EmptyDirectoryAndOtherKinds) {
    fs::create_directory(tree.root / "empty");
    CliRun run = runCli({"info", (tree.root / "empty").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    CliRun device = runCli({"info", "/dev/null"});
    EXPECT_EQ(device.status, 1);
    EXPECT_NE(device.err.find("/dev/null"), std::string::npos);
}

// --- tag and strip ----------------------------------------------------------------------

TEST_F(CliTree, TagRoundTripsAndOtherReadersAgree) {
    // Writes every ID3v1 field in one call, then reads them back three ways: with info, with
    // mutagen and with the id3v2 tool. The outside readers show that the bytes follow the format,
    // which a mistake shared by the program's own writer and reader would hide.
    fs::path file = copy("mpeg1_l3_joint.mp3", "song.mp3");
    auto size = fs::file_size(file);
    CliRun run = runCli({"tag", "--title", "Hello World", "--artist", "Someone", "--album",
                         "Record", "--year", "2024", "--comment", "fine", "--genre", "Jazz",
                         "--track", "9", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // An ID3v1 tag is 128 bytes at the end of the file. The first tag is appended, so the file
    // grows by exactly that.
    EXPECT_EQ(fs::file_size(file), size + 128);
    FlatJson json = infoOf(file.string());
    EXPECT_EQ(json["title"], "Hello World");
    EXPECT_EQ(json["artist"], "Someone");
    EXPECT_EQ(json["album"], "Record");
    EXPECT_EQ(json["year"], "2024");
    EXPECT_EQ(json["comment"], "fine");
    EXPECT_EQ(json["genre"], "8");
    EXPECT_EQ(json["genreName"], "Jazz");
    EXPECT_EQ(json["track"], "9");

    // With no ID3v2 tag in the file, mutagen reads the ID3v1 tag and shows its fields under ID3v2
    // frame names; the leading 1 it prints is the version of the tag it found.
    CliRun mutagen = runTool({"/usr/bin/python3", "-c",
                              "import sys, mutagen.id3 as m\n"
                              "t = m.ID3(sys.argv[1])\n"
                              "print(t.version[0], t['TIT2'], t['TPE1'], t['TALB'], t['TDRC'],\n"
                              "      t['TRCK'], t['TCON'], t.getall('COMM')[0], sep='|')\n",
                              file.string()});
    ASSERT_EQ(mutagen.status, 0) << mutagen.err;
    EXPECT_EQ(mutagen.out, "1|Hello World|Someone|Record|2024|9|Jazz|fine\n");

    CliRun id3v2 = runTool({"id3v2", "-l", file.string()});
    EXPECT_NE(id3v2.out.find("Hello World"), std::string::npos) << id3v2.out;
    EXPECT_NE(id3v2.out.find("Track: 9"), std::string::npos) << id3v2.out;

    // A second tag with one field keeps the others and the length.
    ASSERT_EQ(runCli({"tag", "--album", "Other", file.string()}).status, 0);
    // Still one tag's worth more than the untagged copy: the old tag was replaced in place, and no
    // second one was put behind it.
    EXPECT_EQ(fs::file_size(file), size + 128);
    FlatJson again = infoOf(file.string());
    EXPECT_EQ(again["album"], "Other");
    EXPECT_EQ(again["title"], "Hello World");
    EXPECT_EQ(again["track"], "9");
}

// Covers the two ways to fill a field, spaces under -f and zero bytes without it, and the case
// between them where nothing is written at all.
TEST_F(CliTree, TagPadsWithSpacesUnderF) {
    fs::path file = copy("mpeg1_l3_joint.mp3", "song.mp3");
    ASSERT_EQ(runCli({"tag", "-f", "--title", "Four", file.string()}).status, 0);
    std::string bytes = bytesOf(file);
    // The tag is the last 128 bytes: "TAG" at 0 to 2, then the title in bytes 3 to 32. "Four"
    // leaves 26 of its 30 bytes to the padding.
    std::string tag = bytes.substr(bytes.size() - 128);
    EXPECT_EQ(tag.substr(0, 3), "TAG");
    EXPECT_EQ(tag.substr(3, 30), "Four" + std::string(26, ' '));
    // The same title again would read back the same: the tag is left as it is.
    CliRun same = runCli({"tag", "--title", "Four", file.string()});
    // The new tag is compared by what it reads as, not by its bytes: "Four" filled up with zeros
    // would differ from the stored spaces but give the same title. So there is no write, and the
    // status is still 0.
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, file.string() + ": left as it is: its tag would stay the same\n");
    EXPECT_EQ(bytesOf(file), bytes);
    ASSERT_EQ(runCli({"tag", "--title", "Five", file.string()}).status, 0);
    bytes = bytesOf(file);
    // 125 bytes from the end is where the title starts, 3 bytes into the 128 of the tag. The
    // spaces behind the old title must be gone too, so the whole field is compared.
    EXPECT_EQ(bytes.substr(bytes.size() - 125, 30), "Five" + std::string(26, '\0'));
}

// Asked with --expand-codes (which it once did for every comment, see cli_hostile_test).
TEST_F(CliTree, CommentIsExpandedAsATemplate) {
    // The comment is filled in with the title set by the same command, not with what the file held
    // before: the copy has no tag, yet $T must give "T1".
    fs::path file = copy("mpeg1_l3_joint.mp3", "song.mp3");
    ASSERT_EQ(
        runCli({"tag", "--title", "T1", "--expand-codes", "--comment", "$T at $t", file.string()})
            .status,
        0);
    FlatJson json = infoOf(file.string());
    // $t is the playing time as minutes and seconds of two digits each. The expected text is
    // worked out from the seconds that info reports: 125 would give "02:05".
    int seconds = std::stoi(json["playingTime"]);
    char expected[32];
    std::snprintf(expected, sizeof expected, "T1 at %02d:%02d", seconds / 60, seconds % 60);
    EXPECT_EQ(json["comment"], expected);
}

// --genre takes a name from the genre list in any letter case, or a number, which is stored as
// given. "classic rock" is genre 1, and "80" must come back as 80.
TEST_F(CliTree, GenreByNameIgnoresCase) {
    fs::path file = copy("mpeg1_l3_joint.mp3", "song.mp3");
    ASSERT_EQ(runCli({"tag", "--genre", "classic rock", file.string()}).status, 0);
    EXPECT_EQ(infoOf(file.string())["genre"], "1");
    ASSERT_EQ(runCli({"tag", "--genre", "80", file.string()}).status, 0);
    EXPECT_EQ(infoOf(file.string())["genre"], "80");
}

// Arguments are text of the locale (UTF-8 here), stored in the tag character set: "é" as the
// ISO-8859-1 byte E9, and shown as "é" again. An argument that is not valid text of the locale
// is refused before anything is written.
TEST_F(CliTree, TextBytesRoundTrip) {
    fs::path file = copy("mpeg1_l3_joint.mp3", "song.mp3");
    ASSERT_EQ(runCli({"tag", "--title", "Caf\xc3\xa9", file.string()}).status, 0);
    std::string bytes = bytesOf(file);
    // The length 5 is given because the text ends in a zero byte, which a plain C string would
    // drop. That byte is the first of the padding and shows that "é" took one byte, not the two of
    // UTF-8.
    EXPECT_EQ(bytes.substr(bytes.size() - 125, 5), std::string("Caf\xe9\0", 5));
    EXPECT_EQ(infoOf(file.string())["title"], "Caf\xc3\xa9");
    // E9 alone opens a UTF-8 sequence that is never completed. The status is 2, as for other bad
    // arguments, and not the 1 of a file that failed.
    CliRun refused = runCli({"tag", "--artist", "Caf\xe9", file.string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(
        refused.err.find("--artist: the text is not valid in the character set of the locale"),
        std::string::npos)
        << refused.err;
    EXPECT_EQ(bytesOf(file), bytes);
}

// Tag bytes are outside input: a control character in a field must not reach the terminal
// in the human form, where ESC would start an escape sequence.
TEST_F(CliTree, HumanFormShowsControlCharactersAsQuestionMarks) {
    fs::path file = copy("mpeg1_l3_joint.mp3", "song.mp3");
    // The literal is split before "B" because a hex escape takes every hex digit that follows:
    // "\x07B" in one piece would be read as a single number.
    ASSERT_EQ(runCli({"tag", "--title",
                      "A\x1b]0;x\x07"
                      "B",
                      "--artist", "Caf\xc3\xa9\x7f", file.string()})
                  .status,
              0);
    CliRun run = runCli({"info", file.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\x07'), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\x7f'), std::string::npos) << run.out;
    // ESC and BEL each turn into one "?", and the rest of the sequence, "]0;x", stays as harmless
    // letters. The DEL byte after the artist is replaced as well, while the two bytes of "é" are
    // kept.
    EXPECT_NE(run.out.find("A?]0;x?B\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Caf\xc3\xa9?\n"), std::string::npos) << run.out; // letters as they are
    EXPECT_EQ(infoOf(file.string())["title"], "A\x1b]0;x\x07"
                                              "B"); // --json keeps every byte
}

// strip cuts the 128 bytes of the trailer and nothing else. A second strip finds no tag, which
// counts as success and must not take another 128 bytes off the audio.
TEST_F(CliTree, StripRoundTrips) {
    fs::path file = copy("tag_v11_track.mp3", "song.mp3");
    auto size = fs::file_size(file);
    CliRun run = runCli({"strip", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fs::file_size(file), size - 128);
    EXPECT_EQ(infoOf(file.string())["hasTag"], "false");
    // mutagen raises ID3NoHeaderError when it finds neither kind of tag, so "none" confirms the
    // removal with a reader other than tarvo-cli.
    CliRun mutagen = runTool({"/usr/bin/python3", "-c",
                              "import sys, mutagen.id3 as m\n"
                              "try:\n    m.ID3(sys.argv[1]); print('tag')\n"
                              "except m.ID3NoHeaderError:\n    print('none')\n",
                              file.string()});
    EXPECT_EQ(mutagen.out, "none\n") << mutagen.err;
    EXPECT_EQ(runCli({"strip", file.string()}).status, 0); // nothing left to remove
    EXPECT_EQ(fs::file_size(file), size - 128);
}

// Without the option for such files, both commands that write refuse one with an ID3v2 tag in
// front. Each has to name the file and the reason, and the bytes are compared after both, so
// neither may have written before it refused.
TEST_F(CliTree, Id3v2InFrontIsRefused) {
    fs::path file = copy("id3v2_and_v1.mp3", "song.mp3");
    std::string before = bytesOf(file);
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"tag", "--title", "x", file.string()},
          std::vector<std::string>{"strip", file.string()}}) {
        CliRun run = runCli(command);
        EXPECT_EQ(run.status, 1) << command[0];
        EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("an ID3 version 2 tag is in front"), std::string::npos) << run.err;
    }
    EXPECT_EQ(bytesOf(file), before);
}

// --id3v2-files, or setting 37 of the profile that -i names, tags such a file like any other:
// info reads its trailer, tag writes it and strip cuts it, the ID3v2 tag and the audio staying
// byte for byte (mutagen reads the same ID3v2 tag and the new ID3v1 tag).
TEST_F(CliTree, Id3v2FilesAreTaggedOnRequest) {
    // This profile turns the setting on. The test uses it in turn with --id3v2-files, to show that
    // either way leads to the same handling.
    tree.file("profile/tarvo.ini", "[Profile]\nVersion=\"6\"\n[Extras]\nTagId3v2Files=#01000000\n");
    const std::string profile = "-i" + (tree.root / "profile").string();
    fs::path file = copy("id3v2_and_v1.mp3", "song.mp3");
    const std::string before = bytesOf(file);
    // Everything but the ID3v1 trailer: the ID3v2 tag and the audio. It is compared after tag and
    // again after strip, when it must be the whole file.
    const std::string head = before.substr(0, before.size() - 128);
    EXPECT_EQ(
        parseFlatJson(runCli({"info", "--json", "--id3v2-files", file.string()}).out)["title"],
        "Both Tags");
    EXPECT_EQ(parseFlatJson(runCli({"info", "--json", profile, file.string()}).out)["title"],
              "Both Tags");
    CliRun tag =
        runCli({"tag", "--id3v2-files", "--title", "New V1", "--track", "4", file.string()});
    ASSERT_EQ(tag.status, 0) << tag.err;
    EXPECT_EQ(bytesOf(file).substr(0, head.size()), head);
    // Reads the two tags separately. The ID3v2 title must still be the old one, and the last 128
    // bytes, parsed on their own, must hold the new title and track.
    CliRun mutagen = runTool({"/usr/bin/python3", "-c",
                              "import sys, mutagen.id3 as m\n"
                              "v2 = m.ID3(sys.argv[1]); print(v2.version, v2['TIT2'])\n"
                              "v1 = m.ParseID3v1(open(sys.argv[1], 'rb').read()[-128:])\n"
                              "print(v1['TIT2'], v1['TRCK'])\n",
                              file.string()});
    EXPECT_EQ(mutagen.out, "(2, 3, 0) Both Tags\nNew V1 4\n") << mutagen.err;
    CliRun strip = runCli({"strip", profile, file.string()});
    ASSERT_EQ(strip.status, 0) << strip.err;
    EXPECT_EQ(bytesOf(file), head);
    CliRun text = runCli({"info", profile, file.string()});
    EXPECT_NE(text.out.find("ID3v2 2.3.0, no ID3v1"), std::string::npos) << text.out;
}

// While such files are tagged, info shows the texts of the ID3v2 tag too: "id3v2" in JSON
// (null for a file without one), lines of their own in the human form; else nothing of them.
TEST_F(CliTree, InfoShowsTheId3v2TextsWhileSuchFilesAreTagged) {
    // One file with both kinds of tag and one with neither, read in a single run, so that the two
    // shapes of the "id3v2" value stand side by side.
    fs::path both = copy("id3v24_utf8.mp3", "both.mp3");
    fs::path plain = copy("mpeg1_l3_joint.mp3", "plain.mp3");
    std::vector<std::string> lines =
        linesOf(runCli({"info", "--json", "--id3v2-files", both.string(), plain.string()}).out);
    ASSERT_EQ(lines.size(), 2u);
    FlatJson json = parseFlatJson(lines[0]);
    ASSERT_TRUE(json.valid) << lines[0];
    // "title" stays the text of the ID3v1 tag. The ID3v2 texts have keys of their own, which
    // FlatJson gives with a dot: "id3v2.title" is title inside the object id3v2.
    EXPECT_EQ(json["title"], "Old V1 Title");
    EXPECT_EQ(json["id3v2.title"],
              "Caf\u00e9 \u043c\u0438\u0440, a title longer than thirty bytes");
    EXPECT_EQ(json["id3v2.artist"], "Bj\u00f6rk");
    EXPECT_EQ(json["id3v2.year"], "1997");
    EXPECT_EQ(json["id3v2.track"], "3");
    EXPECT_EQ(json["id3v2.genre"], "Electronic");
    EXPECT_EQ(json.keys().back(), "id3v2.genre");
    EXPECT_EQ(parseFlatJson(lines[1])["id3v2"], "null");
    // Without the option the key is left out altogether, which differs from the null of a file
    // without a tag. "<missing>" is what FlatJson answers for a key that is not there.
    EXPECT_EQ(parseFlatJson(runCli({"info", "--json", both.string()}).out)["id3v2"], "<missing>");
    std::string text = runCli({"info", "--id3v2-files", both.string()}).out;
    EXPECT_NE(text.find("\n  ID3v2 artist  Bj\u00f6rk\n"), std::string::npos) << text;
    EXPECT_EQ(runCli({"info", both.string()}).out.find("ID3v2 artist"), std::string::npos);
}

// The lines wait for their ID3v2 texts, parsed beside the reading, yet come in the order of the
// files, each with its own texts, those of files without a tag as null; the same as on a
// terminal, where each line goes out at once.
TEST_F(CliTree, InfoKeepsTheOrderOfTheFilesWhileTheirTextsAreParsed) {
    const std::string id3 = bytesOf(data("id3v2_only.mp3"));
    const std::size_t tagSize = 141; // the tag lame wrote in front of the audio
    for (int i = 0; i < 150; ++i) {
        char name[32];
        // Three digits with leading zeros make the order of the names the order of the numbers, so
        // line i of the output belongs to file i.
        std::snprintf(name, sizeof name, "%03d.mp3", i);
        // Every third file has no ID3v2 tag, 50 of the 150. Lines that need no parsing are thus
        // mixed with lines that do, and one that overtook its neighbour would show.
        if (i % 3 == 0) {
            copy("mpeg1_l3_joint.mp3", name);
            continue;
        }
        // The title "Version Two" of lame's tag (UTF-16), its last word made the file's number.
        std::string bytes = id3;
        // Adding 1000 and dropping the first digit keeps the zeros in front: 7 becomes "1007" and
        // then "007". Three digits replace the three letters of "Two", so the tag keeps its length
        // and its size fields stay right.
        std::string number = std::to_string(1000 + i).substr(1);
        // The length 6 is given because the pattern holds zero bytes: in little-endian UTF-16 each
        // of these letters is its own byte and then a zero. A search without a match returns the
        // largest size_t, so the check that follows catches that too.
        std::size_t at = bytes.find(std::string("T\0w\0o\0", 6));
        ASSERT_LT(at, tagSize);
        // Steps by two, so that only the low byte of each character is replaced and the zero
        // beside it stays.
        for (std::size_t k = 0; k < 3; ++k)
            bytes[at + 2 * k] = number[k];
        tree.file(name, bytes);
    }
    CliRun run = runCli({"info", "--json", "--id3v2-files", tree.root.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 150u);
    for (int i = 0; i < 150; ++i) {
        SCOPED_TRACE(i);
        FlatJson json = parseFlatJson(lines[std::size_t(i)]);
        char name[32];
        std::snprintf(name, sizeof name, "/%03d.mp3", i);
        EXPECT_EQ(json["path"], tree.root.string() + name);
        // File 3 has no tag and must show null under "id3v2"; file 4 must show "Version 004" under
        // "id3v2.title". Texts given to the wrong file fail here even when the paths are in order.
        EXPECT_EQ(json[i % 3 == 0 ? "id3v2" : "id3v2.title"],
                  i % 3 == 0 ? "null" : "Version " + std::to_string(1000 + i).substr(1));
    }
    // The terminal is in raw mode, so line ends arrive unchanged and the two outputs can be
    // compared as they are.
    CliRun terminal = runCliOnTerminal({"info", "--json", "--id3v2-files", tree.root.string()});
    EXPECT_EQ(terminal.out, run.out);
}

// tag --from-id3v2 writes the ID3v2 texts into the ID3v1 tag, cut at the fields' limits (and
// says so); a file whose texts the character set cannot hold, or one without an ID3v2 tag, is
// refused and left as it was. Values given beside it win.
TEST_F(CliTree, TagFromId3v2CopiesTheTextsItCan) {
    fs::path both = copy("id3v24_utf8.mp3", "both.mp3");
    fs::path lame = copy("id3v2_and_v1.mp3", "lame.mp3");
    fs::path plain = copy("mpeg1_l3_joint.mp3", "plain.mp3");
    const std::string before = bytesOf(both) + bytesOf(plain);
    // The default character set is ISO-8859-1, which has no Cyrillic letters, so the first file is
    // refused as a whole and not tagged with the letters that would fit. The second has nothing to
    // copy. Both reasons must appear, and neither file may change.
    CliRun latin1 = runCli({"tag", "--from-id3v2", both.string(), plain.string()});
    EXPECT_EQ(latin1.status, 1);
    EXPECT_NE(latin1.err.find("holds \"\u043c\u0438\u0440\", which ISO-8859-1 cannot hold"),
              std::string::npos)
        << latin1.err;
    EXPECT_NE(latin1.err.find("no ID3v2 tag to copy from"), std::string::npos) << latin1.err;
    EXPECT_EQ(bytesOf(both) + bytesOf(plain), before);

    const std::string head = bytesOf(both).substr(0, fs::file_size(both) - 128);
    // In UTF-8 the same texts can be stored, and a title that is too long is now a note and no
    // refusal: the status is 0 and the rest is written.
    CliRun utf8 = runCli({"tag", "--from-id3v2", "--codepage", "UTF-8", both.string()});
    EXPECT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_NE(utf8.err.find("title cut at the field's length"), std::string::npos) << utf8.err;
    EXPECT_EQ(bytesOf(both).substr(0, head.size()), head);
    FlatJson json = parseFlatJson(
        runCli({"info", "--json", "--codepage", "UTF-8", "--id3v2-files", both.string()}).out);
    // The cut counts bytes, not letters. "é" and each of the three Cyrillic letters take two
    // bytes, so these 26 characters fill the 30 bytes of the field exactly.
    EXPECT_EQ(json["title"], "Caf\u00e9 \u043c\u0438\u0440, a title longer t");
    EXPECT_EQ(json["artist"], "Bj\u00f6rk");
    EXPECT_EQ(json["comment"], "J\u00f3ga");
    EXPECT_EQ(json["track"], "3");
    EXPECT_EQ(json["genreName"], "Electronic");

    // Only the artist comes from the command line. The title must still be copied from the ID3v2
    // tag, so a given value replaces its own field and does not switch the copying off.
    CliRun given = runCli({"tag", "--from-id3v2", "--artist", "Given", lame.string()});
    EXPECT_EQ(given.status, 0) << given.err;
    CliRun mutagen = runTool({"/usr/bin/python3", "-c",
                              "import sys, mutagen.id3 as m\n"
                              "v1 = m.ParseID3v1(open(sys.argv[1], 'rb').read()[-128:])\n"
                              "print(v1['TIT2'], v1['TPE1'])\n",
                              lame.string()});
    EXPECT_EQ(mutagen.out, "Both Tags Given\n") << mutagen.err;
}

// The refusal of a --track that would cut a 30-byte comment looks at the ID3v1 tag of a file
// with an ID3v2 tag too, while such files are tagged.
TEST_F(CliTree, ATrackThatWouldCutTheCommentOfAnId3v2FileIsRefused) {
    fs::path file = copy("id3v2_and_v1.mp3", "song.mp3");
    // An ID3v1.1 track takes the last two of the comment's 30 bytes, which leaves 28 for text. A
    // full comment would lose its end, so the command stops with status 2, and the comment is read
    // back below to show that it is whole.
    const std::string comment(30, 'c');
    ASSERT_EQ(runCli({"tag", "--id3v2-files", "--comment", comment, file.string()}).status, 0);
    CliRun run = runCli({"tag", "--id3v2-files", "--track", "3", file.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the comment has 30 bytes"), std::string::npos) << run.err;
    EXPECT_EQ(
        parseFlatJson(runCli({"info", "--json", "--id3v2-files", file.string()}).out)["comment"],
        comment);
}

// Root writes through permission bits; an immutable file (chattr +i) is one it cannot open
// for writing.
TEST_F(CliTree, ReadOnlyFileIsRefused) {
    fs::path file = copy("tag_v11_track.mp3", "song.mp3");
    if (runTool({"chattr", "+i", file.string()}).status != 0)
        GTEST_SKIP() << "chattr +i does not work here";
    std::string before = bytesOf(file);
    // All three commands run before the flag is taken off, and the flag is taken off before the
    // results are checked: an immutable file cannot be deleted, so it must not outlast this part
    // of the test.
    CliRun tag = runCli({"tag", "--title", "x", file.string()});
    CliRun strip = runCli({"strip", file.string()});
    FlatJson json = infoOf(file.string());
    runTool({"chattr", "-i", file.string()});
    EXPECT_EQ(tag.status, 1);
    EXPECT_NE(tag.err.find("read-only"), std::string::npos) << tag.err;
    EXPECT_EQ(strip.status, 1);
    EXPECT_NE(strip.err.find("read-only"), std::string::npos) << strip.err;
    // Reading goes on as usual for such a file: info tells that it is read-only and still shows
    // its tag.
    EXPECT_EQ(json["readOnly"], "true");
    EXPECT_EQ(json["title"], "Intro");
    EXPECT_EQ(bytesOf(file), before);
}

// info opened every file it read for writing, so a music library watching the folder took
// each as changed (IN_CLOSE_WRITE) and read it again. Reading a folder, in either form or as a
// list, now writes nothing; the watch sees the reads.
TEST_F(CliTree, ReadingAFolderRaisesNoWriteEvent) {
    copy("tag_v11_track.mp3", "Band/01 Intro.mp3");
    copy("mpeg1_l3_joint.mp3", "Band/02 Loud.MP3");
    copy("id3v2_and_v1.mp3", "Other/03 Tagged.mp3");
    copy("vbr_xing_v2.mp3", "04 Single.mp3");
    // Started after the copies are made, so that the writes of the setup are not counted against
    // the commands.
    WriteWatch watch(tree.root);
    ASSERT_TRUE(watch.ready());
    const std::string folder = tree.root.string();
    const std::vector<std::vector<std::string>> commands = {
        {"info", folder}, {"info", "--json", folder}, {"list", folder}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command[1]);
        CliRun run = runCli(command);
        EXPECT_EQ(run.status, 0) << run.err;
        // Takes the events after each command, so that a write is put down to the command that
        // caused it.
        WriteWatch::Seen seen = watch.take();
        EXPECT_TRUE(seen.written.empty()) << testing::PrintToString(seen.written);
        // At least one read for each of the four files. Without this check a watch that saw
        // nothing at all would pass as a run that wrote nothing.
        EXPECT_GE(seen.reads, 4);
    }
}

// A file that cannot be opened at all was reported with the open error yet counted as
// stripped (status 0). A write-only kernel attribute is a regular file that even root cannot
// open for reading; opening it changes nothing.
TEST_F(CliTree, StripOfAFileThatCannotBeOpenedFails) {
    const char* unopenable = "/sys/fs/xfs/stats/stats_clear";
    if (!fs::is_regular_file(unopenable))
        GTEST_SKIP() << "no write-only kernel attribute here";
    // The test needs a file whose open fails. Where this one can be opened for reading, strip
    // would meet another case, so the test is skipped and not failed.
    if (FILE* readable = std::fopen(unopenable, "rb")) {
        std::fclose(readable);
        GTEST_SKIP() << unopenable << " can be read here";
    }
    CliRun strip = runCli({"strip", unopenable});
    EXPECT_EQ(strip.status, 1) << strip.err;
    EXPECT_NE(strip.err.find("cannot be opened"), std::string::npos) << strip.err;
}

// A failed file does not end the run. The missing path comes first on purpose, so that the file
// after it is tagged only if the command goes on.
TEST_F(CliTree, OneFailureMakesStatusOneButTheOthersAreDone) {
    fs::path file = copy("mpeg1_l3_joint.mp3", "song.mp3");
    CliRun run = runCli({"tag", "--title", "Done", "/nonexistent/x.mp3", file.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("/nonexistent/x.mp3"), std::string::npos);
    EXPECT_EQ(infoOf(file.string())["title"], "Done");
}

// --- rename -----------------------------------------------------------------------------

TEST_F(CliTree, RenameAfterTheTag) {
    fs::path file = copy("mpeg1_l3_joint.mp3", "old.mp3");
    ASSERT_EQ(runCli({"tag", "--title", "Who: Me?", "--track", "3", file.string()}).status, 0);
    CliRun run = runCli({"rename", "-e", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The colon, the space and the question mark each become "_", so ": " gives two of them. Only
    // the file name is changed this way; the title in the tag keeps its characters.
    fs::path renamed = tree.root / "Who__Me_.mp3";
    EXPECT_EQ(run.out, file.string() + " -> " + renamed.string() + "\n");
    EXPECT_TRUE(fs::exists(renamed));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(infoOf(renamed.string())["title"], "Who: Me?");

    // "$r2" is the track with at least two digits, 3 as "03". Under --keep-spaces the spaces stay,
    // while the colon and the question mark are still replaced.
    CliRun spaces =
        runCli({"rename", "-e", "--keep-spaces", "--template", "$r2 $T", renamed.string()});
    ASSERT_EQ(spaces.status, 0) << spaces.err;
    EXPECT_TRUE(fs::exists(tree.root / "03 Who_ Me_.mp3"));
}

// Both files have the title "Intro". The first to be renamed takes the plain name and the second a
// number, and both renames count as successes with a line each.
TEST_F(CliTree, RenameNeverReplaces) {
    fs::path first = copy("tag_v11_track.mp3", "one.mp3");
    fs::path second = copy("tag_v11_track.mp3", "two.mp3");
    CliRun run = runCli({"rename", "-e", tree.root.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(tree.root / "Intro.mp3"));
    EXPECT_TRUE(fs::exists(tree.root / "Intro_1.mp3"));
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(linesOf(run.out).size(), 2u);
}

TEST_F(CliTree, RenameRefusalsNameTheReason) {
    fs::path file = copy("tag_v11_track.mp3", "one.mp3");
    // The limit covers the whole name with its extension. ".mp3" alone takes all 4 characters,
    // which leaves none for the name itself, so the file is refused and stays.
    CliRun tooShort = runCli({"rename", "--limit", "4", file.string()});
    EXPECT_EQ(tooShort.status, 1);
    EXPECT_NE(tooShort.err.find(file.string()), std::string::npos);
    EXPECT_NE(tooShort.err.find("extension"), std::string::npos) << tooShort.err;
    EXPECT_TRUE(fs::exists(file));

    // With a limit of 6 the name has 2 characters, "In", and that is taken here. A number would
    // need both of them for "_1" and leave no letter, so there is no free name to give.
    copy("tag_v11_track.mp3", "In.mp3");
    CliRun taken = runCli({"rename", "-e", "--limit", "6", file.string()});
    EXPECT_EQ(taken.status, 1);
    EXPECT_NE(taken.err.find("the name is taken"), std::string::npos) << taken.err;
    EXPECT_TRUE(fs::exists(file));

    copy("tag_v11_track.mp3", "Int.mp3"); // the cut name; "Int_1" is too long, so "I_1"
    CliRun limited = runCli({"rename", "-e", "--limit", "7", file.string()});
    EXPECT_EQ(limited.status, 0) << limited.err;
    EXPECT_TRUE(fs::exists(tree.root / "I_1.mp3"));
}

// A rename the file system refuses is reported with the system's reason. Root renames through
// permission bits; in an immutable directory (chattr +i) rename(2) fails with EPERM.
TEST_F(CliTree, FailedRenameNamesTheSystemsReason) {
    fs::path file = copy("tag_v11_track.mp3", "locked/one.mp3");
    if (runTool({"chattr", "+i", file.parent_path().string()}).status != 0)
        GTEST_SKIP() << "chattr +i does not work here";
    CliRun run = runCli({"rename", "-e", file.string()});
    // The flag is taken off before the checks: while it is set, nothing in the folder can be
    // deleted or renamed, the cleaning up after the test included.
    runTool({"chattr", "-i", file.parent_path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(std::strerror(EPERM)), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(file));
}

// A file that already has the name its tag gives is no conflict with itself: it must not be
// numbered to Intro_1.mp3. Its line shows the same path on both sides, so each file still has one.
TEST_F(CliTree, RenameSameNameIsSuccess) {
    fs::path file = copy("tag_v11_track.mp3", "Intro.mp3");
    CliRun run = runCli({"rename", file.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, file.string() + " -> " + file.string() + "\n");
}

// --- usage and start-up -----------------------------------------------------------------

// Output that cannot be written (a full disk, a closed pipe's reader gone) is a failure, told
// on standard error: "info > /dev/full" ended with status 0 as if the lines had been saved.
// Each command tells the one reason its one writer met ("settings" said "Input/output error").
TEST(CliOutput, StandardOutputThatCannotBeWrittenFails) {
    const std::string song = data("tag_v11_track.mp3");
    const std::vector<std::vector<std::string>> commands = {
        {"info", song},
        {"info", "--json", song},
        {"list", "--header", song},
        {"settings", "-i" + DataDirectory.string()},
        {"--help"},
        {"--version"}};
    for (const std::vector<std::string>& command : commands) {
        // Every write to /dev/full fails with ENOSPC. Standard error is compared whole, so the
        // reason must be told once and nothing may be added to it.
        CliRun run = runCliWritingTo(command, "/dev/full");
        EXPECT_EQ(run.status, 1) << command[0];
        EXPECT_EQ(run.err,
                  "tarvo-cli: standard output: " + std::string(std::strerror(ENOSPC)) + "\n")
            << command[0];
    }
}

// Mistakes in the command line give status 2 and the usage text, apart from the 1 of a file that
// failed. No x.mp3 is set up here, so the arguments have to be refused before the files are looked
// at.
TEST(CliUsage, ErrorsGiveTwoAndTheUsageText) {
    // Several cases lie just past a limit: a title of 31 bytes for a field of 30, a year of five
    // digits for four, a track of 256 for one byte, and name limits of 0 and 261.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"bogus", "x.mp3"},
        {"info"},
        {"info", "--xml", "x.mp3"},
        {"tag", "--title"},
        {"tag", "--title", std::string(31, 'a'), "x.mp3"},
        {"tag", "--year", "19999", "x.mp3"},
        {"tag", "--track", "256", "x.mp3"},
        {"tag", "--track", "-1", "x.mp3"},
        {"tag", "--genre", "No Such Genre", "x.mp3"},
        {"strip"},
        {"rename", "--limit", "0", "x.mp3"},
        {"rename", "--limit", "261", "x.mp3"},
        {"rename", "--limit", "ten", "x.mp3"},
    };
    for (const auto& arguments : cases) {
        std::string shown;
        for (const std::string& a : arguments)
            shown += a + " ";
        CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << shown << run.err;
    }
}

// The expected help is the usageText() that the test gets from cli_report.h, so the wording can
// change without touching this test. Asking for help is no error: the text goes to standard output
// and standard error stays empty.
TEST(CliUsage, HelpAndVersionPrintOnStandardOutputAndEndWith0) {
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{"--version"}, "tarvo-cli " TARVO_VERSION "\n"},
        {{"--help"}, usageText()},
        {{"-h"}, usageText()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
    // Comparing the output with usageText() cannot show a line that is lacking in both, so the
    // line about these two options is looked for on its own.
    EXPECT_NE(std::string(usageText()).find("tarvo-cli --help | --version\n"), std::string::npos);
}

// The first "--json" is the option; the second comes after "--" and is a path. No such file is
// there, so the status is 1, but the line must name it as its path.
TEST(CliUsage, DoubleDashEndsOptions) {
    CliRun run = runCli({"info", "--json", "--", "--json"});
    EXPECT_EQ(run.status, 1);
    // at() throws on an empty list, which gtest reports as a failure; operator[] would read past
    // its end.
    EXPECT_EQ(parseFlatJson(linesOf(run.out).at(0))["path"], "--json");
}

// The program is copied alone into an empty folder, where it has no language module beside it. It
// must not fall back on the module in the build folder, and it has to stop before it prints
// anything about the file.
TEST(CliStart, MissingLanguageModuleIsReported) {
    TempTree tree;
    fs::path program = tree.root / "tarvo-cli";
    fs::copy_file(TARVO_BIN_DIR "/tarvo-cli", program);
    CliRun run = runCli({"info", data("tag_v11_track.mp3")}, program.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("english"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

} // namespace

namespace {

// A folder that cannot be read must not pass for an empty one, which would give status 0 and no
// message. Some accounts can read this folder; the test is then skipped, as it could not meet the
// failure.
TEST(CliInfo, UnreadableDirectoryIsReported) {
    if (!haveUnreadableDirectory())
        GTEST_SKIP() << UnreadableDirectory << " is readable here";
    std::string directory = UnreadableDirectory;
    CliRun run = runCli({"info", "--json", directory});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(directory + ": "), std::string::npos) << run.err;
}

} // namespace

namespace {

// Started through PATH, argv[0] has no directory part: the language module beside the
// executable is still found.
TEST(CliStart, StartedThroughPathFindsItsModule) {
    // env sets PATH and then starts tarvo-cli by its bare name, so the program has to find its own
    // folder in some other way than from argv[0]. The title proves that it got past loading the
    // module.
    CliRun run = runTool({"/usr/bin/env", "PATH=" TARVO_BIN_DIR ":/usr/bin:/bin", "tarvo-cli",
                          "info", "--json", data("tag_v11_track.mp3")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(parseFlatJson(linesOf(run.out).at(0))["title"], "Intro");
}

} // namespace

namespace {

// --- what tarvo-cli says about its files on standard error ------------------------------

// A copy of tarvo-cli with its language module but without a genres file, run from a folder
// that holds the genres file given (or none).
class CliMessages : public testing::Test {
protected:
    // Sets up the folders bin and work and runs the copy in work. The files are copied again at
    // each call, hence overwrite_existing. With genres empty nothing is written, so a genres.txt
    // that a test has already put into work stays there; the FIFO test relies on that.
    CliRun runBare(const std::vector<std::string>& arguments, const std::string& genres = "") {
        fs::path bin = tree.directory("bin");
        fs::copy_file(TARVO_BIN_DIR "/tarvo-cli", bin / "tarvo-cli",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(TARVO_BIN_DIR "/english.dll", bin / "english.dll",
                      fs::copy_options::overwrite_existing);
        fs::path work = tree.directory("work");
        if (!genres.empty())
            tree.file("work/genres.txt", genres);
        return runCli(arguments, (bin / "tarvo-cli").string(), work.string());
    }
    TempTree tree;
};

// A file without a frame header is still listed and does not change the status; it only gets a
// warning. The comparison is exact, so the good file beside it must cause no message.
TEST_F(CliMessages, AFileWithoutAFrameHeaderIsWarnedAbout) {
    CliRun run = runCli({"info", "--json", data("garbage.mp3"), data("tag_v11_track.mp3")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "tarvo-cli: " + data("garbage.mp3") + ": warning: no valid MPEG audio header\n");
    EXPECT_EQ(linesOf(run.out).size(), 2u);
}

// Neither folder has a genres.txt here. That is no reason to stop: the file is listed with status
// 0, and genre 17 has null for its name.
TEST_F(CliMessages, AGenresFileThatCannotBeReadIsToldOnce) {
    CliRun run = runBare({"info", "--json", data("tag_v11_track.mp3")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "tarvo-cli: genres.txt: cannot be read (" +
                           std::string(std::strerror(ENOENT)) +
                           "); genre numbers are shown without names\n");
    EXPECT_EQ(parseFlatJson(linesOf(run.out).at(0))["genreName"], "null");
}

// A FIFO named genres.txt in the working folder hung every file command. It counts as a
// genres file that cannot be read: the one beside the program is read instead, and without
// one it is told with its own reason; every command runs to its end.
TEST_F(CliMessages, AFifoNamedGenresTxtIsPassedOver) {
    fs::path work = tree.directory("fifo work");
    ASSERT_EQ(mkfifo((work / "genres.txt").c_str(), 0600), 0);
    fs::path song = tree.root / "song.mp3";
    fs::copy_file(data("tag_v11_track.mp3"), song);
    // The commands work on one copy in this order. The rename is a dry run, so that the path still
    // holds for the strip and the list after it.
    const std::vector<std::vector<std::string>> commands = {
        {"info", song.string()},
        {"tag", "--year", "2002", song.string()},
        {"rename", "--dry-run", song.string()},
        {"strip", song.string()},
        {"list", song.string()}};
    for (const std::vector<std::string>& command : commands) {
        CliRun run = runCli(command, "", work.string());
        EXPECT_EQ(run.status, 0) << command[0] << ": " << run.err;
        EXPECT_EQ(run.err, "") << command[0];
    }
    // The FIFO must still be one: no command may have replaced it with a file of its own.
    EXPECT_TRUE(fs::is_fifo(work / "genres.txt"));
    ASSERT_EQ(mkfifo((tree.directory("work") / "genres.txt").c_str(), 0600), 0);
    CliRun bare = runBare({"info", "--json", data("tag_v11_track.mp3")});
    EXPECT_EQ(bare.status, 0) << bare.err;
    // Told with EINVAL and not ENOENT: the name exists but is not a file that can be read as a
    // genres file, and the message keeps that apart from a missing one.
    EXPECT_EQ(bare.err, "tarvo-cli: genres.txt: cannot be read (" +
                            std::string(std::strerror(EINVAL)) +
                            "); genre numbers are shown without names\n");
}

TEST_F(CliMessages, EachGenreDefinedAgainIsToldWithItsLine) {
    CliRun run = runBare({"info", "--json", data("tag_v11_track.mp3")},
                         "Blues\n0 Again\n17 Rock\n17 Roll\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "tarvo-cli: genres.txt: line 2: genre 0 is defined again; the first "
                       "definition stays\n"
                       "tarvo-cli: genres.txt: line 4: genre 17 is defined again; the first "
                       "definition stays\n");
    EXPECT_EQ(parseFlatJson(linesOf(run.out).at(0))["genreName"], "Rock");
}

// Unlike the shorter check in CliStart, this one fixes the whole message, with the path where the
// module was expected: beside the copied program, not in the working folder.
TEST_F(CliMessages, AMissingLanguageModuleIsNamedAndNothingRuns) {
    fs::path bin = tree.directory("bin");
    fs::copy_file(TARVO_BIN_DIR "/tarvo-cli", bin / "tarvo-cli");
    CliRun run =
        runCli({"tag", "--title", "x", data("tag_v11_track.mp3")}, (bin / "tarvo-cli").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvo-cli: " + (bin / "english.dll").string() +
                           ": the language module cannot be loaded (return code 2)\n");
}

} // namespace
