/*
 * Checks how a language module is loaded by name from the program's directory and how a failed
 * load is described. Each test writes small libraries into a directory of its own, points
 * programDirectory at it and calls loadLanguageModule(), which leaves its result in the global
 * languageModuleHandle. A failure comes back as a LanguageModuleLoad, from which
 * languageModuleErrorText() makes the message. The headless driver is installed to show that
 * loading opens no message box itself.
 */
#include "base/globals.h"
#include "library_bytes.h"
#include "platform/dos/module.h"
#include "platform/headless/headless_driver.h"
#include "platform/pm/pmwin.h"
#include "settings/language_module.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LanguageModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test programs running side by side apart; remove_all()
        // clears what an earlier run may have left under the same name.
        directory = fs::temp_directory_path() /
                    ("tarvo_lang_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
        // The closing slash is needed: the klingon test expects the file name to be this
        // directory, a slash and "klingon.dll".
        std::snprintf(programDirectory, sizeof programDirectory, "%s/", directory.c_str());
        setCurrentDriver(&driver);
    }
    void TearDown() override {
        // The handle is global and outlives the fixture, so it is freed and set to 0 here, or the
        // next test would start with this one's module.
        if (languageModuleHandle != 0)
            DosFreeModule(languageModuleHandle);
        languageModuleHandle = 0;
        setCurrentDriver(nullptr);
        fs::remove_all(directory);
    }
    void write(const std::string& name, const std::vector<unsigned char>& bytes) {
        // The stream is a temporary, so the file is closed and complete when the statement ends.
        std::ofstream(directory / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    fs::path directory;
    HeadlessDriver driver;
};

} // namespace

TEST_F(LanguageModuleTest, LoadsTheModuleBesideTheProgramAndReleasesTheOldOne) {
    write("english.dll", libraryBytes({{RT_DIALOG, 1, bytesOf("en")}}));
    write("suomi.dll", libraryBytes({{RT_DIALOG, 1, bytesOf("fi")}}));
    loadLanguageModule("english");
    HMODULE first = languageModuleHandle;
    ASSERT_NE(first, 0u);
    loadLanguageModule("suomi");
    EXPECT_NE(languageModuleHandle, 0u);
    // Freeing the first handle again must fail, which shows that the second load released it and
    // did not reuse its number.
    EXPECT_EQ(DosFreeModule(first), ERROR_INVALID_HANDLE) << "the old module stays loaded";
    PVOID data = nullptr;
    ASSERT_EQ(DosGetResource(languageModuleHandle, RT_DIALOG, 1, &data), NO_ERROR);
    // The resource is two bytes without a terminator, so it is compared by length.
    EXPECT_EQ(std::memcmp(data, "fi", 2), 0);
    EXPECT_TRUE(driver.messageBoxes.empty());
}

// The box and the end of the program with status 1 are the front ends' (tests/mainwindow
// start_test.cpp and program_test.cpp, tests/cli).
TEST_F(LanguageModuleTest, MissingModuleIsReportedWithTheTextOfItsErrorBox) {
    languageModuleHandle = 0;
    LanguageModuleLoad load = loadLanguageModule("klingon");
    EXPECT_FALSE(load.loaded());
    EXPECT_EQ(load.rc, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(load.fileName, directory.string() + "/klingon.dll");
    EXPECT_EQ(languageModuleHandle, 0u);
    EXPECT_TRUE(driver.messageBoxes.empty());
    EXPECT_STREQ(LanguageModuleErrorCaption, "ERROR");
    // Return code 2 is ERROR_FILE_NOT_FOUND; ".*" stands for the temporary directory, which
    // differs from run to run.
    EXPECT_THAT(languageModuleErrorText(load),
                ::testing::MatchesRegex(
                    "Could not \\(re\\)load Tarvo resource module '.*/klingon\\.dll' "
                    "\\(DosLoadModule\\(\\) return code 2\\)\\. Delete TARVO\\.INI and start "
                    "Tarvo again\\. If this does not help, please report it to the Tarvo "
                    "developers\\."));
}

TEST_F(LanguageModuleTest, DamagedModuleIsReportedWithItsReturnCode) {
    std::vector<unsigned char> bytes = libraryBytes({{RT_DIALOG, 1, bytesOf("en")}});
    // Without its last byte the file ends inside the resource: the directory still promises two
    // bytes, but one is left.
    bytes.pop_back();
    write("english.dll", bytes);
    LanguageModuleLoad load = loadLanguageModule("english");
    EXPECT_EQ(load.rc, ERROR_BAD_FORMAT);
    EXPECT_EQ(languageModuleHandle, 0u);
    // 11 is ERROR_BAD_FORMAT.
    EXPECT_THAT(languageModuleErrorText(load), ::testing::HasSubstr("return code 11)"));
}
