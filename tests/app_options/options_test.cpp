/*
 * Checks how a command line becomes the process-wide option values. Each test passes its arguments
 * to parse(), which builds an argv and runs parseOptions(), then reads the resulting globals or
 * profilePath(). Those globals are shared by the tests, so each test parses before it checks
 * anything. A table covers ordinary option combinations, while separate tests cover repeated
 * parsing, overlong directories and the program's own directory.
 */
#include "base/globals.h"
#include "base/options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct OptionCase {
    const char* name;
    std::vector<std::string> arguments; // without argv[0]
    const char* startPath;              // nullptr: none
    // Never nullptr: "" stands both for no -i and for a bare -i.
    const char* profileDirectory;
    bool fillWithSpaces;
    bool quietLongName;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of a dump
// of the struct.
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

// The strings and the pointer array are static so that globals pointing into argv stay readable
// after the return. The next call replaces both, so check the results of one parse before starting
// another.
void parse(std::vector<std::string> arguments, const char* argv0 = "/opt/tarvo/tarvo") {
    static std::vector<std::string> kept;
    kept = std::move(arguments);
    kept.insert(kept.begin(), argv0);
    static std::vector<char*> argv;
    argv.clear();
    // Pointers are taken only after argv0 is inserted, because the insertion can move the strings
    // and leave earlier pointers dangling.
    for (std::string& a : kept)
        argv.push_back(a.data());
    // Ends the array as argv[argc] does in main; the count passed below leaves it out.
    argv.push_back(nullptr);
    parseOptions(static_cast<int>(kept.size()), argv.data());
}

const OptionCase optionCases[] = {
    {"none", {}, nullptr, "", false, false},
    {"leftmostPathWins", {"first.mp3", "second.mp3"}, "first.mp3", "", false, false},
    {"fillWithSpaces", {"-f"}, nullptr, "", true, false},
    {"upperCaseF", {"-F"}, nullptr, "", true, false},
    {"fWithMoreIsNothing", {"-fx"}, nullptr, "", false, false},
    {"eWithMoreStillCounts", {"-Equiet"}, nullptr, "", false, true},
    {"profileDirectory", {"-i/home/u/cfg"}, nullptr, "/home/u/cfg", false, false},
    {"upperCaseI", {"-I/x"}, nullptr, "/x", false, false},
    {"bareIGivesEmpty", {"-i"}, nullptr, "", false, false},
    {"leftmostIWins", {"-i/a", "-i/b"}, nullptr, "/a", false, false},
    {"leftmostIWinsEvenWhenEmpty", {"-i", "-i/b"}, nullptr, "", false, false},
    {"unknownOptionIgnored", {"-x", "dir"}, "dir", "", false, false},
    {"allTogether", {"-e", "-f", "music", "-i/p", "other"}, "music", "/p", true, true},
    {"dashAloneIsNoPath", {"-"}, nullptr, "", false, false},
};

class OptionTable : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionTable, SetsTheProcessValues) {
    const OptionCase& c = GetParam();
    parse(c.arguments);
    if (c.startPath == nullptr) {
        EXPECT_EQ(startPath, nullptr);
    } else {
        ASSERT_NE(startPath, nullptr);
        EXPECT_STREQ(startPath, c.startPath);
    }
    EXPECT_STREQ(profileDirectory, c.profileDirectory);
    EXPECT_EQ(fillWithSpaces != 0, c.fillWithSpaces);
    EXPECT_EQ(quietLongName != 0, c.quietLongName);
}

// The case name becomes the test name's suffix, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Options, OptionTable, testing::ValuesIn(optionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Options, SecondParseStartsAfresh) {
    parse({"-f", "-e", "-i/x", "a.mp3"});
    parse({});
    EXPECT_EQ(startPath, nullptr);
    EXPECT_STREQ(profileDirectory, "");
    EXPECT_FALSE(fillWithSpaces);
    EXPECT_FALSE(quietLongName);
}

// A directory too long for a profile path was ignored, and the settings went beside the
// program. It names a profile that cannot be used, as a folder that does not exist does; the
// leftmost -i wins as ever.
TEST(Options, TooLongProfileDirectoryNamesAProfileThatCannotBeUsed) {
    // 301 characters with the slash.
    const std::string longer = "/" + std::string(300, 'd');
    parse({"-i" + longer});
    EXPECT_STREQ(profileDirectory, "");
    EXPECT_EQ(std::string(profilePath()), longer + "/tarvo.ini");
    parse({"-i" + longer, "-i/short"});
    EXPECT_EQ(std::string(profilePath()), longer + "/tarvo.ini");
    parse({"-i/short", "-i" + longer});
    EXPECT_STREQ(profileDirectory, "/short");
    EXPECT_EQ(std::string(profilePath()), "/short/tarvo.ini");
}

TEST(ProgramDirectory, IsTheDirectoryPartOfTheFirstArgument) {
    parse({}, "/opt/tarvo/tarvo");
    EXPECT_STREQ(programDirectory, "/opt/tarvo/");
    parse({}, "./tarvo");
    EXPECT_STREQ(programDirectory, "./");
    parse({}, "/tarvo");
    EXPECT_STREQ(programDirectory, "/");
}

// Started through PATH (no directory part): the files beside the executable must still be
// found, so the directory comes from /proc/self/exe, which is this test program.
TEST(ProgramDirectory, WithoutDirectoryPartIsTheExecutablesDirectory) {
    parse({}, "tarvo");
    EXPECT_EQ(std::string(programDirectory), std::string(TARVO_BIN_DIR) + "/");
}

// The directory part has 302 characters: two slashes around 300 letters. The result is empty, not
// a shortened path.
TEST(ProgramDirectory, TooLongIsEmpty) {
    parse({}, ("/" + std::string(300, 'p') + "/tarvo").c_str());
    EXPECT_STREQ(programDirectory, "");
}

} // namespace
