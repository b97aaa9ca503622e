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
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Writes each box to standard error as well, so that a death test can see the box its child
// showed before it ended.
class ReportingDriver : public HeadlessDriver {
public:
    ULONG messageBox(HWND owner, const std::string& text, const std::string& caption, ULONG id,
                     ULONG style) override {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        return MBID_OK;
    }
};

class LanguageModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        directory = fs::temp_directory_path() /
                    ("tarvo_lang_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
        std::snprintf(programDirectory, sizeof programDirectory, "%s/", directory.c_str());
        setCurrentDriver(&driver);
    }
    void TearDown() override {
        if (languageModuleHandle != 0)
            DosFreeModule(languageModuleHandle);
        languageModuleHandle = 0;
        setCurrentDriver(nullptr);
        fs::remove_all(directory);
    }
    void write(const std::string& name, const std::vector<unsigned char>& bytes) {
        std::ofstream(directory / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    fs::path directory;
    ReportingDriver driver;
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
    EXPECT_EQ(DosFreeModule(first), ERROR_INVALID_HANDLE) << "the old module stays loaded";
    PVOID data = nullptr;
    ASSERT_EQ(DosGetResource(languageModuleHandle, RT_DIALOG, 1, &data), NO_ERROR);
    EXPECT_EQ(std::memcmp(data, "fi", 2), 0);
    EXPECT_TRUE(driver.messageBoxes.empty());
}

TEST_F(LanguageModuleTest, MissingModuleEndsTheProgramWithAnErrorBox) {
    EXPECT_EXIT(loadLanguageModule("klingon"), ::testing::ExitedWithCode(1),
                "\\[ERROR\\] Could not \\(re\\)load Tarvo resource module '.*/klingon\\.dll' "
                "\\(DosLoadModule\\(\\) return code 2\\)\\. Delete TARVO\\.INI and start "
                "Tarvo again\\. If this does not help, please report it to the Tarvo "
                "developers\\.");
}

TEST_F(LanguageModuleTest, DamagedModuleEndsTheProgramWithItsReturnCode) {
    std::vector<unsigned char> bytes = libraryBytes({{RT_DIALOG, 1, bytesOf("en")}});
    bytes.pop_back();
    write("english.dll", bytes);
    EXPECT_EXIT(loadLanguageModule("english"), ::testing::ExitedWithCode(1), "return code 11\\)");
}
