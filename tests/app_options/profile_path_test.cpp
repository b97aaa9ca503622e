/*
 * Checks which profile file name profilePath() gives for the global directories and for the files
 * that exist. A directory in profileDirectory comes first, then a tarvo.ini in the current
 * directory, then programDirectory. The cases set those globals directly or through parseOptions,
 * and the fixture resets them and the current directory before each case, since both outlive a
 * single test.
 */
#include "base/globals.h"
#include "base/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs each case in a fresh empty current directory, so "tarvo.ini" there is under control.
class ProfilePath : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarvo_profile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        // Saved before the change of directory, so TearDown can step out of the temporary
        // directory before deleting it.
        previous = fs::current_path();
        fs::current_path(directory);
        std::strcpy(programDirectory, "/opt/tarvo/");
        profileDirectory[0] = '\0';
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(directory);
    }
    fs::path directory;
    fs::path previous;
};

struct DirectoryCase {
    const char* given;
    const char* expected;
};

TEST_F(ProfilePath, GivenDirectoryWithOrWithoutSlash) {
    const DirectoryCase cases[] = {
        {"/home/u/cfg", "/home/u/cfg/tarvo.ini"},
        {"/home/u/cfg/", "/home/u/cfg/tarvo.ini"},
        {"/", "/tarvo.ini"}, // the root, as a bare drive was on the original platform
        {"rel", "rel/tarvo.ini"},
    };
    // A slash is added only where the given directory lacks one: "rel" gains it, "/" does not
    // become "//tarvo.ini".
    for (const DirectoryCase& c : cases) {
        std::strcpy(profileDirectory, c.given);
        EXPECT_STREQ(profilePath(), c.expected) << c.given;
    }
}

TEST_F(ProfilePath, GivenDirectoryWinsOverCurrentDirectory) {
    std::FILE* f = std::fopen("tarvo.ini", "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    std::strcpy(profileDirectory, "/etc/x");
    EXPECT_STREQ(profilePath(), "/etc/x/tarvo.ini");
}

TEST_F(ProfilePath, CurrentDirectoryWinsOverProgramDirectory) {
    // Asked before and after the file appears: the second answer differs, so the search must run
    // on every call.
    EXPECT_STREQ(profilePath(), "/opt/tarvo/tarvo.ini");
    std::FILE* f = std::fopen("tarvo.ini", "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_STREQ(profilePath(), "tarvo.ini");
}

TEST_F(ProfilePath, EmptyProgramDirectoryGivesRelativeName) {
    programDirectory[0] = '\0';
    EXPECT_STREQ(profilePath(), "tarvo.ini");
}

// -i alone leaves profileDirectory empty, so the ordinary search applies.
TEST_F(ProfilePath, BareIOptionFallsBackToSearch) {
    char arg0[] = "/opt/tarvo/tarvo";
    char arg1[] = "-i";
    char* argv[] = {arg0, arg1, nullptr};
    parseOptions(2, argv);
    EXPECT_STREQ(profilePath(), "/opt/tarvo/tarvo.ini");
}

// The longest accepted -i directory still gives the whole profile name.
TEST_F(ProfilePath, LongestAcceptedDirectoryFits) {
    // 1 + 248 is 249 characters; "/tarvo.ini" adds 10, which makes the 259 that MaxPathLength must
    // equal.
    std::string longest = "/" + std::string(248, 'd');
    std::string option = "-i" + longest;
    char arg0[] = "/opt/tarvo/tarvo";
    char* argv[] = {arg0, option.data(), nullptr};
    parseOptions(2, argv);
    // Shows the option was stored whole before the joined length is judged.
    ASSERT_EQ(std::string(profileDirectory), longest);
    EXPECT_EQ(std::string(profilePath()), longest + "/tarvo.ini");
    EXPECT_EQ(std::strlen(profilePath()), static_cast<size_t>(MaxPathLength));
}

} // namespace
