// The setting objects against a real profile file: stored forms, absent and damaged values.
#include "platform/prf/prf.h"
#include "settings/setting.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

const BYTE blockDefault[4] = {1, 2, 3, 4};

class SettingTest : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("tarvo.ini");
    BoolSetting flag{2, "S", "Flag", 1};
    IntSetting number{24, "S", "Int", 31};
    StringSetting text{4, "S", "Text", "english"};
    BinarySetting block{25, "S", "Block", blockDefault, 4};

    // Opens a profile with that content and reads every setting from it.
    void readFrom(const std::string& content) {
        writeFile(path, content);
        HINI h = PrfOpenProfile(0, path.c_str());
        ASSERT_NE(h, 0u);
        for (Setting* s : std::initializer_list<Setting*>{&flag, &number, &text, &block}) {
            s->reset();
            s->read(h);
        }
        PrfCloseProfile(h);
    }

    // Writes every setting into a fresh profile and returns the file.
    std::string written() {
        std::filesystem::remove(path);
        HINI h = PrfOpenProfile(0, path.c_str());
        for (Setting* s : std::initializer_list<Setting*>{&flag, &number, &text, &block}) {
            s->write(h);
        }
        PrfCloseProfile(h);
        return readFile(path);
    }

    std::string blockBytes() const {
        return std::string(reinterpret_cast<const char*>(block.value()), block.length());
    }
};

TEST_F(SettingTest, DefaultsAreWrittenInTheirStoredForms) {
    EXPECT_EQ(written(), "[S]\nFlag=#01000000\nInt=#1F000000\nText=\"english\"\nBlock=#01020304\n");
}

TEST_F(SettingTest, StoredValuesAreRead) {
    readFrom("[S]\nFlag=#02000000\nInt=#FEFFFFFF\nText=\"deutsch\"\nBlock=#0A0B0C0D\n");
    EXPECT_EQ(flag.value, 2); // any value but 0 is on; it is kept as stored
    EXPECT_EQ(number.value, -2);
    EXPECT_STREQ(text.value(), "deutsch");
    EXPECT_EQ(blockBytes(), "\x0A\x0B\x0C\x0D");
}

TEST_F(SettingTest, AbsentKeysGiveTheDefaults) {
    number.value = 5;
    text.assign("x");
    readFrom("[S]\n");
    EXPECT_EQ(flag.value, 1);
    EXPECT_EQ(number.value, 31);
    EXPECT_STREQ(text.value(), "english");
    EXPECT_EQ(blockBytes(), "\x01\x02\x03\x04");
}

// Values of the wrong form or length are not used: a number typed in by hand as text, too few
// or too many bytes, a block of another length.
TEST_F(SettingTest, ValuesOfTheWrongLengthGiveTheDefaults) {
    readFrom("[S]\nFlag=\"0\"\nInt=#0100\nBlock=#0102030405\n");
    EXPECT_EQ(flag.value, 1);
    EXPECT_EQ(number.value, 31);
    EXPECT_EQ(blockBytes(), "\x01\x02\x03\x04");
    readFrom("[S]\nFlag=#0000000000\nBlock=#01\n");
    EXPECT_EQ(flag.value, 1);
    EXPECT_EQ(blockBytes(), "\x01\x02\x03\x04");
}

TEST_F(SettingTest, TextsRoundTripIncludingEmptyAndOddBytes) {
    for (const std::string& value : {""s, "19 characters long!"s, "a\"b\\c\nd\x01\xFF\xC3\xA4"s}) {
        text.assign(value.c_str());
        std::string file = written();
        readFrom(file);
        EXPECT_EQ(text.value(), value);
    }
}

TEST_F(SettingTest, TextStoredAsDataIsReadUpToItsFirstNul) {
    readFrom("[S]\nText=#6162006364\n");
    EXPECT_STREQ(text.value(), "ab");
    readFrom("[S]\nText=#6162\n"); // no NUL: the buffer of the stored size holds one byte
    EXPECT_STREQ(text.value(), "a");
    readFrom("[S]\nText=#\n");
    EXPECT_STREQ(text.value(), "");
}

TEST_F(SettingTest, ResetReplacesAssignedValuesWithFreshDefaults) {
    text.assign("other");
    BYTE bytes[2] = {9, 9};
    block.assign(bytes, 2);
    text.reset();
    block.reset();
    EXPECT_STREQ(text.value(), "english");
    EXPECT_NE(text.value(), text.defaultValue);
    EXPECT_EQ(blockBytes(), "\x01\x02\x03\x04");
    EXPECT_NE(block.value(), blockDefault);
}

} // namespace
