/*
 * Compiles small resource scripts and checks the result at three levels: the bytes of the compiled
 * library, the exact text of the error messages, and the exit status and files of the command line
 * tool. Most tests hand a script to compileText and pick one string bundle out of the library
 * through its directory. Tests of includes and of the tool need real files, so they write scripts
 * into a directory of their own and go through compileFile or the built program. Successful
 * compilations are mostly asserted before the library is read, because the lookup helper reads the
 * header without checking the size.
 */
#include "compiler.h"
#include "library.h"
#include "output.h"
#include "platform/dos/resource_format.h"
#include "platform/resource_types.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The data of one resource of a compiled library, found through its directory.
std::vector<unsigned char> resourceOf(const std::vector<unsigned char>& library, std::uint32_t type,
                                      std::uint32_t id) {
    namespace rf = resource_format;
    // The library must hold at least its header, since nothing here checks the size. An empty
    // library, for example, would already be read out of bounds at the count.
    std::uint32_t count = rf::readU32(&library[rf::CountOffset]);
    for (std::uint32_t i = 0; i < count; ++i) {
        // A directory entry is four 32-bit values: type at 0, id at 4, data offset at 8 and data
        // length at 12. The offset counts from the start of the library, not from the end of the
        // directory.
        const unsigned char* entry = &library[rf::HeaderSize + i * rf::EntrySize];
        if (rf::readU32(entry) == type && rf::readU32(entry + 4) == id) {
            auto start = library.begin() + rf::readU32(entry + 8);
            return std::vector<unsigned char>(start, start + rf::readU32(entry + 12));
        }
    }
    // An absent resource and one of length 0 look the same to the caller. Tests use the empty
    // result as proof that a bundle was not written.
    return {};
}

// Built from the iterators, not from a C string, so the NUL after each entry is kept. A search can
// then cover a length byte, its text and its NUL in one go.
std::string stringsOfBundle(const std::vector<unsigned char>& bundle) {
    std::string text(bundle.begin(), bundle.end());
    return text;
}

// Gives each test an empty directory named after the process id and the test, so test processes
// running side by side don't touch each other's scripts.
class ScriptFiles : public ::testing::Test {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() /
                    ("tarvo_rc_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off may have left a directory of the same name behind. Its old
        // scripts or outputs would spoil checks such as the one that no library was written.
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }
    // Returns the full path as a string because the tests both pass it to the compiler and expect
    // it at the start of error messages.
    std::string write(const std::string& name, const std::string& text) {
        fs::path path = directory / name;
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so it is closed at the end of this statement and the text is
        // in the file before the path is returned.
        std::ofstream(path) << text;
        return path.string();
    }
    fs::path directory;
};

} // namespace

TEST(ResourceCompiler, StoresStringsInBundlesOfSixteen) {
    CompileResult result = compileText("t.rc", "STRINGTABLE { 1, \"ab\" 17 \"c\" }");
    ASSERT_TRUE(result.ok) << result.error;
    // Bundle 1: code page word 1208 (UTF-8), entry 0 missing (only the NUL), entry 1 "ab", 14
    // missing.
    std::vector<unsigned char> expected = {0xB8, 0x04, 1, 0, 3, 'a', 'b', 0};
    // A missing entry still takes two bytes, a length of 1 and the NUL it counts, so that the
    // entries after it keep their places.
    for (int i = 2; i < 16; ++i)
        expected.insert(expected.end(), {1, 0});
    EXPECT_EQ(resourceOf(result.library, RT_STRING, 1), expected);
    // Id 17 falls in bundle 17 / 16 + 1 = 2, as entry 17 % 16 = 1.
    std::vector<unsigned char> second = resourceOf(result.library, RT_STRING, 2);
    // Code page word 2, missing entry 0 with 2, "c" with 3 (length, letter, NUL) and 14 missing
    // entries of 2 each make 35 bytes. The text entry therefore starts at offset 4.
    ASSERT_EQ(second.size(), 2u + 2 + 3 + 14 * 2);
    EXPECT_EQ(std::vector<unsigned char>(second.begin() + 4, second.begin() + 7),
              (std::vector<unsigned char>{2, 'c', 0}));
    EXPECT_TRUE(resourceOf(result.library, RT_STRING, 3).empty());
}

// The two ids show how macros and operators combine. NEXT | 2 is (16 + 1) | 2 = 19, entry 3 of
// bundle 2, and BASE - 16 is 0, entry 0 of bundle 1. The second id also follows a string with no
// comma between them.
TEST(ResourceCompiler, ReadsExpressionsEscapesAndJoinedLiterals) {
    CompileResult result = compileText("t.rc", R"(
        #define BASE 0x10
        #define NEXT BASE + 1
        #define GREETING "hel" "lo"
        /* a comment
           over lines */
        STRINGTABLE BEGIN
            NEXT | 2, "tab\there\x41\101\\\"" // 19
            (BASE - 16) GREETING ", world"
        END)");
    ASSERT_TRUE(result.ok) << result.error;
    std::string bundle1 = stringsOfBundle(resourceOf(result.library, RT_STRING, 1));
    // The explicit count of 14 covers the length byte, 12 characters and the NUL. Without it the
    // string would end at the NUL and the terminator would go unchecked. The length byte is 0x0d =
    // 13 because it counts the NUL too.
    EXPECT_NE(bundle1.find(std::string("\x0dhello, world\0", 14)), std::string::npos);
    std::string bundle2 = stringsOfBundle(resourceOf(result.library, RT_STRING, 2));
    EXPECT_NE(bundle2.find(std::string("\x0dtab\thereAA\\\"\0", 14)), std::string::npos);
}

// Each message is compared whole, so wording and line number are both fixed here. An unclosed
// STRINGTABLE or comment is reported at the line where it opens, not where the script ends. A
// duplicate id is reported at its second use and names the first.
TEST(ResourceCompiler, RefusesBadScriptsWithFileLineAndReason) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"STRINGTABLE {\n 1, \"a\"\n 1, \"b\"\n}",
         "t.rc:3: duplicate string id 1 (first at t.rc:2)"},
        {"STRINGTABLE { 1, \"a\" }\nSTRINGTABLE {\n 1, \"b\" }",
         "t.rc:3: duplicate string id 1 (first at t.rc:1)"},
        {"STRINGTABLE {\n 1, \"a\"\n", "t.rc:1: STRINGTABLE without its closing }"},
        {"STRINGTABLE\n 1, \"a\" }", "t.rc:2: expected {"},
        {"\n\nDIALOGUE 1 {}", "t.rc:3: unknown statement DIALOGUE"},
        {"42", "t.rc:1: unknown statement 42"},
        {"STRINGTABLE { 1, \"open\n}", "t.rc:1: unterminated string"},
        {"/* never closed\n\n", "t.rc:1: unterminated comment"},
        {"STRINGTABLE { ID_MISSING, \"a\" }", "t.rc:1: unknown name ID_MISSING"},
        {"STRINGTABLE { 1, \"\\q\" }", "t.rc:1: unknown escape \\q"},
        {"STRINGTABLE { 1, 2 }", "t.rc:1: expected a string"},
        {"STRINGTABLE { 65536, \"a\" }", "t.rc:1: string id out of range (0 to 65535)"},
        {"STRINGTABLE { 1, \"a\\0b\" }", "t.rc:1: string 1 contains a NUL byte"},
        {"STRINGTABLE { 1 \"a\" 12ab \"b\" }", "t.rc:1: bad number"},
        {"#define A 1\n#define A 2", "t.rc:2: A is defined again with another value"},
        {"#define A", "t.rc:1: #define A: expected a number before the end"},
        {"#pragma once", "t.rc:1: unknown directive #pragma"},
        {"#include nothing", "t.rc:1: #include needs one quoted file name"},
    };
    for (const Case& c : cases) {
        CompileResult result = compileText("t.rc", c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_EQ(result.error, c.error) << c.script;
    }
}

// A UTF-8 script's texts reach the library byte for byte; the length byte counts bytes.
TEST(ResourceCompiler, StoresUtf8TextsAsTheirBytes) {
    // The literal is split after \x9C because a hex escape takes every hex digit that follows, and
    // the b and e of "ber" would be swallowed. The text has 5 bytes for 4 characters, so its
    // length byte is 5 + 1 = 6.
    CompileResult result = compileText("t.rc", "STRINGTABLE { 2, \"\xC3\x9C"
                                               "ber\" }");
    ASSERT_TRUE(result.ok) << result.error;
    std::string bundle = stringsOfBundle(resourceOf(result.library, RT_STRING, 1));
    EXPECT_NE(bundle.find(std::string("\x06\xC3\x9C"
                                      "ber\0",
                                      7)),
              std::string::npos);
}

TEST(ResourceCompiler, StringMustFitItsLengthByte) {
    // The length byte counts the NUL as well, so 254 bytes of text give 255, the largest value a
    // byte holds. One more would need 256.
    std::string fits = "STRINGTABLE { 1, \"" + std::string(254, 'x') + "\" }";
    EXPECT_TRUE(compileText("t.rc", fits).ok);
    std::string tooLong = "STRINGTABLE {\n 1, \"" + std::string(255, 'x') + "\" }";
    CompileResult result = compileText("t.rc", tooLong);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "t.rc:2: string 1 is 255 bytes long; at most 254 fit its length byte");
}

TEST_F(ScriptFiles, IncludesResolveAgainstTheIncludingFile) {
    std::string top =
        write("english.rc", "#include \"windows/main.rc\"\nSTRINGTABLE { 1, \"top\" }\n");
    // strings.rc is named without a directory and is found beside main.rc, not beside english.rc.
    // It uses ID_MAIN, so a macro must stay defined inside the files included after it.
    write("windows/main.rc", "#define ID_MAIN 2\n#include \"strings.rc\"\n");
    write("windows/strings.rc", "STRINGTABLE { ID_MAIN, \"main\" }\n");
    CompileResult result = compileFile(top);
    ASSERT_TRUE(result.ok) << result.error;
    // The files are listed in the order they are opened: english.rc, main.rc, strings.rc. The last
    // one is therefore at index 2.
    ASSERT_EQ(result.files.size(), 3u);
    EXPECT_EQ(result.files[2], (directory / "windows/strings.rc").string());
    std::string bundle = stringsOfBundle(resourceOf(result.library, RT_STRING, 1));
    EXPECT_NE(bundle.find("main"), std::string::npos);
    EXPECT_NE(bundle.find("top"), std::string::npos);

    std::string depfile = dependencyFile("out.dll", result.files);
    EXPECT_NE(depfile.find("out.dll:"), std::string::npos);
    EXPECT_NE(depfile.find((directory / "windows/strings.rc").string()), std::string::npos);
}

TEST_F(ScriptFiles, ErrorsNameTheIncludedFileAndItsLine) {
    std::string top = write("top.rc", "STRINGTABLE { 1, \"a\" }\n#include \"part.rc\"\n");
    std::string part = write("part.rc", "\n\nSTRINGTABLE { 1, \"again\" }\n");
    CompileResult result = compileFile(top);
    // The ids of all included files share one table, and each remembers its own file and line. The
    // message can thus point into two different files.
    EXPECT_EQ(result.error, part + ":3: duplicate string id 1 (first at " + top + ":1)");
}

TEST_F(ScriptFiles, RefusesMissingAndCyclicIncludes) {
    std::string missing = write("missing.rc", "#include \"nowhere.rc\"\n");
    EXPECT_EQ(compileFile(missing).error,
              missing + ":1: cannot include \"nowhere.rc\": no such file");
    std::string a = write("a.rc", "#include \"b.rc\"\n");
    std::string b = write("b.rc", "\n#include \"a.rc\"\n");
    EXPECT_EQ(compileFile(a).error, b + ":2: \"a.rc\" includes itself");
    EXPECT_EQ(compileFile((directory / "none.rc").string()).error,
              (directory / "none.rc").string() + ":0: cannot read the script: no such file");
}

TEST_F(ScriptFiles, ToolExitsWithTheErrorOrWritesTheLibrary) {
    const std::string tool = std::string(TARVO_BIN_DIR) + "/tarvo-rc";
    std::string bad = write("bad.rc", "STRINGTABLE {\n 1, \"a\"\n 1, \"b\" }\n");
    std::string err = (directory / "err.txt").string();
    std::string out = (directory / "out.dll").string();
    // The shell sends the tool's error output to a file, which makes it possible to compare the
    // message byte for byte, with its final newline.
    int status = std::system((tool + " -o " + out + " " + bad + " 2>" + err).c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::stringstream message;
    message << std::ifstream(err).rdbuf();
    EXPECT_EQ(message.str(), bad + ":3: duplicate string id 1 (first at " + bad + ":2)\n");
    // A failed compilation must leave no output file, or a build could take it for a finished one.
    EXPECT_FALSE(fs::exists(out));

    std::string good = write("good.rc", "STRINGTABLE { 1, \"a\" }\n");
    std::string dep = (directory / "out.d").string();
    status = std::system((tool + " --depfile " + dep + " -o " + out + " " + good).c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Only the sizes are compared: the tool must write as many bytes as the same script gives
    // through compileFile.
    EXPECT_EQ(compileFile(good).library.size(), fs::file_size(out));
    EXPECT_TRUE(fs::exists(dep));

    // With no -o option the command line itself is wrong. That gives status 2, which callers can
    // tell from status 1 for a bad script.
    status = std::system((tool + " " + good + " 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(ResourceCompiler, CppOutputHoldsTheLibraryBytes) {
    // The bytes are written in decimal with a comma after each one, so 0x54 becomes 84 and 0x41
    // becomes 65. The size constant takes its name from the array's name plus "Size".
    std::string source = librarySource({0x54, 0x41, 255}, "testResources");
    EXPECT_NE(source.find("const unsigned char testResources[] = {\n    84, 65, 255,\n};"),
              std::string::npos);
    EXPECT_NE(source.find("const std::size_t testResourcesSize = sizeof testResources;"),
              std::string::npos);
}
