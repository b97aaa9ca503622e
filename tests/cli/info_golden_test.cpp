// tarvo-cli info, both forms, byte for byte against a recorded output: every encoder file of
// tests/data and a few made here (a name that is not UTF-8, controls and JSON's special
// characters in the tag, an unknown genre, a read-only file, a missing path), read in four
// code pages. Set TARVO_WRITE_GOLDEN=1 to record the output anew after an intended change.
#include "cli_run.h"
#include "temp_tree.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path DataDirectory = fs::path(TARVO_SOURCE_DIR) / "tests/data";
const fs::path GoldenFile = fs::path(TARVO_SOURCE_DIR) / "tests/cli/golden/info_forms.txt";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Overwrites the ID3v1 tag of path (the last 128 bytes, which begin with "TAG") with fields.
void writeTagFields(const fs::path& path, const std::string& title, const std::string& artist,
                    const std::string& comment, unsigned char genre) {
    std::string bytes = readAll(path);
    ASSERT_GE(bytes.size(), 128u);
    char* tag = bytes.data() + bytes.size() - 128;
    ASSERT_EQ(std::string(tag, 3), "TAG");
    auto put = [](char* field, std::size_t size, const std::string& text) {
        std::memset(field, 0, size);
        std::memcpy(field, text.data(), std::min(size, text.size()));
    };
    put(tag + 3, 30, title);
    put(tag + 33, 30, artist);
    put(tag + 97, 28, comment);
    tag[127] = static_cast<char>(genre);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The music folder: the encoder files, then the made ones in odd/.
void makeMusic(const fs::path& music) {
    fs::create_directories(music / "odd");
    for (const fs::directory_entry& entry : fs::directory_iterator(DataDirectory))
        if (entry.path().extension() == ".mp3")
            fs::copy_file(entry.path(), music / entry.path().filename());
    fs::copy_file(DataDirectory / "tag_latin1.mp3", music / "odd" / "Caf\xE9.mp3");
    fs::path controls = music / "odd" / "controls.mp3";
    fs::copy_file(DataDirectory / "tag_v11_track.mp3", controls);
    writeTagFields(controls, "A\x1b[2JB\x7f\x9b\xc2\x9b\xe2\x80\xa8z", "q\"b\\s\tn\nr\r",
                   "\x81\x82\xef\xbf\xbd\xff", 250);
    fs::path readOnly = music / "odd" / "read only.mp3";
    fs::copy_file(DataDirectory / "mpeg1_l3_joint.mp3", readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
}

std::string section(const std::vector<std::string>& words, const CliRun& run) {
    std::string text = "== info";
    for (const std::string& word : words)
        text += " " + word;
    return text + " ==\n" + run.out + "-- standard error --\n" + run.err + "-- status " +
           std::to_string(run.status) + "\n";
}

TEST(CliInfoGolden, BothFormsGiveTheRecordedBytes) {
    TempTree tree;
    makeMusic(tree.root / "music");
    const std::string cli = TARVO_BIN_DIR "/tarvo-cli";
    std::string output;
    for (const char* page : {"ISO-8859-1", "Windows-1251", "UTF-8", "Shift_JIS"}) {
        for (bool json : {true, false}) {
            std::vector<std::string> words = {"--codepage", page};
            if (json)
                words.push_back("--json");
            words.insert(words.end(), {"music", "music/gone.mp3"});
            std::vector<std::string> arguments = {"LC_ALL=C.UTF-8", cli, "info"};
            arguments.insert(arguments.end(), words.begin(), words.end());
            output += section(words, runCli(arguments, "/usr/bin/env", tree.root.string()));
        }
    }
    if (std::getenv("TARVO_WRITE_GOLDEN") != nullptr) {
        fs::create_directories(GoldenFile.parent_path());
        std::ofstream(GoldenFile, std::ios::binary | std::ios::trunc) << output;
    }
    std::string expected = readAll(GoldenFile);
    ASSERT_FALSE(expected.empty()) << GoldenFile;
    EXPECT_TRUE(output == expected) << output;
}

} // namespace
