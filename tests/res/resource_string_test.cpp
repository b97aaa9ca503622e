#include "base/globals.h"
#include "base/resource_string.h"
#include "compiler.h"
#include "library_bytes.h"
#include "platform/dos/module.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Makes the bytes the executable's resources, which ResourceString reads while
// languageModuleHandle is 0.
class ResourceStringTest : public ::testing::Test {
protected:
    void SetUp() override { languageModuleHandle = 0; }
    void TearDown() override { registerExecutableResources(nullptr, 0); }

    void use(const std::vector<unsigned char>& library) {
        ASSERT_EQ(registerExecutableResources(library.data(), library.size()), NO_ERROR);
    }
    void useScript(const std::string& script) {
        CompileResult result = compileText("strings.rc", script);
        ASSERT_TRUE(result.ok) << result.error;
        use(result.library);
    }
    void useBundle(ULONG number, std::vector<unsigned char> bundle) {
        use(libraryBytes({{RT_STRING, number, std::move(bundle)}}));
    }
};

// A bundle of 16 entries: the code page word, then for each entry its length byte and bytes.
std::vector<unsigned char> bundle(const std::vector<std::string>& texts) {
    std::vector<unsigned char> bytes = {0, 0};
    for (const std::string& text : texts) {
        bytes.push_back(static_cast<unsigned char>(text.size() + 1));
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    }
    return bytes;
}

} // namespace

TEST_F(ResourceStringTest, FindsEachStringInItsBundle) {
    useScript(R"(STRINGTABLE {
        0, "zero"
        15, "fifteen"
        16, "sixteen"
        33, "thirty-three"
    })");
    struct Case {
        ULONG id;
        const char* text;
    } cases[] = {
        {0, "zero"},          // entry 0 of bundle 1
        {15, "fifteen"},      // entry 15 of bundle 1
        {16, "sixteen"},      // entry 0 of bundle 2
        {33, "thirty-three"}, // entry 1 of bundle 3
        {1, ""},              // a gap in a bundle
        {17, ""},
    };
    for (const Case& c : cases) {
        ResourceString string(c.id);
        EXPECT_EQ(string.id, c.id);
        EXPECT_STREQ(string.text, c.text) << "string " << c.id;
        EXPECT_NE(string.resource, nullptr) << "string " << c.id;
    }
}

TEST_F(ResourceStringTest, StringOfAMissingBundleIsEmpty) {
    useScript(R"(STRINGTABLE { 5, "five" })");
    ResourceString string(16);
    EXPECT_STREQ(string.text, "");
    EXPECT_EQ(string.resource, nullptr);
}

TEST_F(ResourceStringTest, ReadsTheLanguageModuleNotTheExecutable) {
    useScript(R"(STRINGTABLE { 5, "executable" })");
    languageModuleHandle = 12345; // not loaded
    EXPECT_STREQ(ResourceString(5).text, "");
    languageModuleHandle = 0;
    EXPECT_STREQ(ResourceString(5).text, "executable");
}

TEST_F(ResourceStringTest, LongestStringReadsWhole) {
    std::string longest(254, 'w');
    useBundle(1, bundle({"", "", longest}));
    EXPECT_EQ(std::string(ResourceString(2).text), longest);
}

TEST_F(ResourceStringTest, NeverReadsPastADamagedBundle) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bundle;
        ULONG id;
    } cases[] = {
        {"no code page word", {0}, 0},
        {"empty bundle", {}, 0},
        {"bundle ends before the entry", bundle({"a", "b"}), 5},
        {"bundle ends at the entry's length byte", bundle({"a"}), 1},
        // Length 9 but only "ab\0" follow: the text would run past the bundle.
        {"entry longer than the bundle", {0, 0, 9, 'a', 'b', 0}, 0},
        // Without its NUL, the text would be read on past its entry.
        {"entry without its NUL", {0, 0, 3, 'a', 'b', 'c'}, 0},
        {"entry of length 0", {0, 0, 0, 2, 'x', 0}, 0},
        // A skipped entry whose length runs past the end.
        {"skipped entry too long", {0, 0, 200, 'a', 0}, 1},
    };
    for (const Case& c : cases) {
        useBundle(1, c.bundle);
        ResourceString string(c.id);
        EXPECT_STREQ(string.text, "") << c.name;
    }
    // The entry of length 0 does not stop the entries after it.
    useBundle(1, {0, 0, 0, 2, 'x', 0});
    EXPECT_STREQ(ResourceString(1).text, "x");
}
