// The registry through a real profile file: every open status, the version stamp rule, what
// is read and what is written at the end, and the typed accessors.
#include "settings/setting.h"
#include "settings/settings_registry.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// The tests build a registry over the fixture's list and a profile path and use it; where the file
// is checked, the scope ends first, because the destructor is what writes it. What the constructor
// reads depends on the version stamp: the expected version or no usable one lets the stored values
// in, another version leaves the defaults. The last tests check the typed accessors, which find a
// setting by id and act on it only if its type fits.
const BYTE twoBytes[2] = {0xAA, 0xBB};

// A small list of every type, with the same id twice to show that the first one wins.
class RegistryTest : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("tarvo.ini");
    BoolSetting flag{2, "Extras", "FilenameToTitle", 1};
    IntSetting number{24, "Notify", "Style", 1};
    StringSetting text{4, "Extras", "Language", "english"};
    BinarySetting block{27, "Window", "SWP", twoBytes, 2};
    IntSetting shadowed{24, "Notify", "Shadowed", 7};
    // The null pointer ends the list, as no length is passed. The 6 given to the registry in
    // open() is the expected version and has nothing to do with the 6 elements here.
    Setting* const list[6] = {&flag, &number, &text, &block, &shadowed, nullptr};

    std::unique_ptr<SettingsRegistry> open(ProfileAccess access = ProfileAccess::ReadWrite) {
        return std::make_unique<SettingsRegistry>(list, path.c_str(), 6, access);
    }
};

// Numbers are stored as four bytes with the lowest first, so #02000000 is 2. The three values
// differ from the defaults, so a test can tell a value that was read from one that was not.
constexpr const char* storedValues = "[Extras]\nFilenameToTitle=#00000000\nLanguage=\"deutsch\"\n"
                                     "[Notify]\nStyle=#02000000\n";

// The file after storedValues was read and saved: the three stored values are kept, and the two
// settings without a stored value are written with their defaults, 7 and AABB. The shadowed one is
// written too, under its own key, though a lookup by id finds the setting before it.
const std::string allWritten = "[Extras]\nFilenameToTitle=#00000000\nLanguage=\"deutsch\"\n\n"
                               "[Notify]\nStyle=#02000000\nShadowed=#07000000\n\n"
                               "[Window]\nSWP=#AABB\n";

TEST_F(RegistryTest, FirstStartCreatesTheFileAndWritesDefaultsWithoutVersion) {
    {
        auto r = open();
        EXPECT_EQ(r->openStatus(), NewProfile);
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(r->getFlag(2), 1);
        EXPECT_STREQ(r->getString(4), "english");
    }
    EXPECT_EQ(readFile(path), "[Extras]\nFilenameToTitle=#01000000\nLanguage=\"english\"\n\n"
                              "[Notify]\nStyle=#01000000\nShadowed=#07000000\n\n"
                              "[Window]\nSWP=#AABB\n");
}

TEST_F(RegistryTest, ExpectedVersionReadsEverythingAndWritesTheStampBack) {
    writeFile(path, std::string("[Profile]\nVersion=\"6\"\n") + storedValues);
    {
        auto r = open();
        EXPECT_EQ(r->openStatus(), OpenOk);
        EXPECT_EQ(r->profileVersion(), 6u);
        EXPECT_EQ(r->getFlag(2), 0);
        EXPECT_EQ(r->getInt(24), 2);
        EXPECT_STREQ(r->getString(4), "deutsch");
    }
    EXPECT_EQ(readFile(path), "[Profile]\nVersion=\"6\"\n\n" + allWritten);
}

// The file is written whole by this version, so it takes this version's stamp: with the old
// one kept, every later start found another version again and used the defaults.
TEST_F(RegistryTest, OtherVersionReadsNothingAndWritesEverythingWithThisVersionsStamp) {
    writeFile(path, std::string("[Profile]\nVersion=\"5\"\n") + storedValues);
    {
        auto r = open();
        EXPECT_EQ(r->openStatus(), VersionMismatch);
        EXPECT_EQ(r->profileVersion(), 5u);
        EXPECT_EQ(r->getFlag(2), 1);
        EXPECT_STREQ(r->getString(4), "english");
        // A change made after the mismatch is saved with the rest: Style is written as 0 and the
        // others as their defaults, not as the stored values.
        r->setInt(24, 0);
    }
    EXPECT_EQ(readFile(path), "[Profile]\nVersion=\"6\"\n\n[Extras]\nFilenameToTitle=#01000000\n"
                              "Language=\"english\"\n\n[Notify]\nStyle=#00000000\n"
                              "Shadowed=#07000000\n\n[Window]\nSWP=#AABB\n");
}

// No stamp, a stamp of 0, or one that is no number: everything is read and no stamp written.
TEST_F(RegistryTest, MissingZeroOrNonNumericVersionReadsEverythingWithoutStamp) {
    for (const char* stamp : {"", "[Profile]\nVersion=\"0\"\n", "[Profile]\nVersion=\"six\"\n",
                              "[Profile]\nVersion=#06000000\n"}) {
        writeFile(path, std::string(storedValues) + stamp);
        {
            auto r = open();
            EXPECT_EQ(r->openStatus(), NoVersion) << stamp;
            EXPECT_EQ(r->profileVersion(), 0u);
            EXPECT_STREQ(r->getString(4), "deutsch");
        }
        // The registry writes no stamp; one that was there stays as it was.
        std::string file = readFile(path);
        // With no stamp given, no [Profile] section may appear; otherwise the section has to begin
        // where the unchanged stamp text is found.
        EXPECT_EQ(file.find("[Profile]"), *stamp ? file.find(stamp) : std::string::npos) << file;
    }
}

TEST_F(RegistryTest, UnusableFileKeepsDefaultsAndWritesNothing) {
    std::filesystem::create_directory(path); // a directory in the profile's place
    writeFile(dir.file("plain"), "x");
    for (const std::string& bad : {path, dir.file("plain") + "/tarvo.ini"}) {
        auto r = std::make_unique<SettingsRegistry>(list, bad.c_str(), 6);
        EXPECT_EQ(r->openStatus(), OpenFailed) << bad;
        EXPECT_EQ(r->profileHandle(), 0u);
        EXPECT_STREQ(r->getString(4), "english");
        EXPECT_EQ(r->save(), 0u);
    }
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(readFile(dir.file("plain")), "x");
}

TEST_F(RegistryTest, DamagedProfileIsReadWhereItCanBe) {
    // The damage differs by line: a string without its closing quote, a flag of three hex digits
    // and a block of three bytes instead of two are each passed over for the default, while the
    // intact Style is read as 3 in spite of the garbage around it.
    writeFile(path,
              "[Profile]\nVersion=\"6\"\n\xFF\xFE garbage\n[Extras]\nLanguage=\"unterminated\n"
              "FilenameToTitle=#000\n[Notify]\nStyle=#03000000\n" +
                  std::string(100000, 'z') + "\n[Window]\nSWP=#AABBCC\n");
    auto r = open();
    EXPECT_EQ(r->openStatus(), OpenOk);
    EXPECT_STREQ(r->getString(4), "english");
    EXPECT_EQ(r->getFlag(2), 1);
    EXPECT_EQ(r->getInt(24), 3);
    ULONG length = 0;
    const BYTE* swp = r->getBlock(27, &length);
    ASSERT_EQ(length, 2u); // a stored block of another length is not used
    EXPECT_EQ(swp[0], 0xAA);
}

TEST_F(RegistryTest, ReadOnlyAccessNeitherCreatesNorWrites) {
    {
        auto r = open(ProfileAccess::ReadOnly);
        EXPECT_EQ(r->openStatus(), NewProfile);
        EXPECT_EQ(r->save(), 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    const std::string content = std::string("[Profile]\nVersion=\"6\"\n") + storedValues;
    writeFile(path, content);
    {
        auto r = open(ProfileAccess::ReadOnly);
        EXPECT_EQ(r->openStatus(), OpenOk);
        EXPECT_STREQ(r->getString(4), "deutsch");
        r->setString(4, "changed");
    }
    EXPECT_EQ(readFile(path), content);
}

TEST_F(RegistryTest, StringsAndBlocksRoundTripThroughTheFile) {
    const BYTE bytes[2] = {0x00, 0xFF};
    {
        auto r = open();
        r->setString(4, "with \"quotes\", \\ and\ttab\n\xE4");
        r->setBlock(27, bytes, 2);
    }
    // The first start wrote no stamp, so one is put in front and the second open finds the
    // expected version. The old text is read before the file is written, as arguments are
    // evaluated before the call.
    writeFile(path, "[Profile]\nVersion=\"6\"\n" + readFile(path));
    auto r = open();
    EXPECT_STREQ(r->getString(4), "with \"quotes\", \\ and\ttab\n\xE4");
    ULONG length = 0;
    const BYTE* block = r->getBlock(27, &length);
    ASSERT_EQ(length, 2u);
    EXPECT_EQ(block[0], 0x00);
    EXPECT_EQ(block[1], 0xFF);
}

TEST_F(RegistryTest, AccessorsActOnlyOnKnownIdsOfTheirType) {
    auto r = open();
    for (USHORT unknown : {USHORT(5), USHORT(38), USHORT(0)}) {
        EXPECT_EQ(r->find(unknown), nullptr);
        EXPECT_STREQ(r->getString(unknown), "");
        EXPECT_EQ(r->getFlag(unknown), 0);
        EXPECT_EQ(r->getInt(unknown), 0);
        // Starts at 99 so that the 0 below shows that the call wrote it.
        ULONG length = 99;
        EXPECT_EQ(r->getBlock(unknown, &length), nullptr);
        EXPECT_EQ(length, 0u);
        r->setString(unknown, "x");
        r->setFlag(unknown, 1);
    }
    // These calls name an id of another type and have to change nothing; the getters for a wrong
    // type give 0, an empty string or a null pointer, as for an unknown id.
    r->setString(2, "x"); // a flag
    r->toggleFlag(4);     // a string
    r->setFlag(4, 0);
    r->setInt(2, 5);
    r->setBlock(4, twoBytes, 2);
    r->setFlag(24, 9); // an integer
    EXPECT_EQ(r->getFlag(2), 1);
    EXPECT_STREQ(r->getString(4), "english");
    EXPECT_EQ(r->getInt(24), 1);
    EXPECT_EQ(r->getFlag(24), 0);
    EXPECT_EQ(r->getInt(2), 0);
    EXPECT_STREQ(r->getString(2), "");
    EXPECT_EQ(r->getBlock(4), nullptr);
    EXPECT_EQ(r->find(24), &number);
}

TEST_F(RegistryTest, FlagOperations) {
    auto r = open();
    // A flag keeps the number it is given, here 2. Toggling takes 2 to 0 and then 0 to 1, so the 2
    // does not come back.
    r->setFlag(2, 2);
    EXPECT_EQ(r->getFlag(2), 2);
    r->toggleFlag(2);
    EXPECT_EQ(r->getFlag(2), 0);
    r->toggleFlag(2);
    EXPECT_EQ(r->getFlag(2), 1);
    r->clearFlag(2);
    EXPECT_EQ(r->getFlag(2), 0);
}

TEST_F(RegistryTest, GettersHandOutOwnedCopies) {
    auto r = open();
    std::string value = "abc";
    r->setString(4, value.c_str());
    value[0] = 'X';
    EXPECT_STREQ(r->getString(4), "abc");
    r->setString(4, nullptr);
    EXPECT_STREQ(r->getString(4), "");
}

} // namespace
