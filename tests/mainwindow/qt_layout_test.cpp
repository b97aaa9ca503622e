// The main window on the Qt screen driver with the screen's own font metrics, in each language:
// no text of a label, button or check box is wider than its control, no control reaches outside
// the window, and no two shown controls overlap (the stream panel's frame holds its own); and the
// menu of the window's background speaks the module's language.
#include "base/globals.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/qt_driver_class.h"
#include "platform/qt/widgets.h"
#include "qt_screen_run.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"
#include "support/qt_background_menu.h"
#include "support/qt_layout_check.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

LayoutReport seen;
std::string closeButtonText; // shows which module the window came from

// Looks at the running main window once, then closes it.
void checkThenClose(HWND main) {
    if (main == 0)
        return;
    char text[64] = "";
    WinQueryDlgItemText(main, 67, sizeof text, text);
    closeButtonText = text;
    if (auto* driver = dynamic_cast<QtDriver*>(currentDriver()))
        seen = checkLayout(*driver, main);
    else
        seen.problems.push_back("the Qt driver is not installed");
    WinPostMsg(main, WM_CLOSE, 0, 0);
}

LanguageModuleLoad noLanguageModule(PCSZ) {
    return {};
}

// A profile in root that names the language module and the window's font, and tags files with
// an ID3v2 tag when id3v2Files is set.
void chooseLanguage(const fs::path& root, const char* language, const char* font,
                    bool id3v2Files = false) {
    std::snprintf(programDirectory, PathBufferSize, "%s/", TARVO_BIN_DIR);
    AppSettings::LanguageLoader loader = AppSettings::languageLoader;
    AppSettings::languageLoader = noLanguageModule;
    {
        AppSettings settings((root / "tarvo.ini").c_str());
        settings.setString(SettingLanguage, language);
        settings.setString(SettingFontNameSize, font);
        settings.setFlag(SettingTagId3v2Files, id3v2Files ? 1 : 0);
    }
    AppSettings::languageLoader = loader;
}

struct Language {
    const char* module;
    const char* closeButton; // the text of button 67 in that module
    const char* font;        // setting 26, the window's font
};

class QtMainWindowLayout : public ::testing::TestWithParam<Language> {};

TEST_P(QtMainWindowLayout, NoTextIsClippedAndNoControlsOverlapOnTheScreen) {
    fs::path root = makeScreenTestRoot("tarvo-qt-layout");
    fs::create_directories(root / "music");
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/tag_full_title.mp3",
                  root / "music" / "A rather long name of a song by a band.mp3");
    chooseLanguage(root, GetParam().module, GetParam().font);
    seen = LayoutReport{};
    ASSERT_TRUE(runMainWindowOnScreen(root, root / "music", checkThenClose));
    EXPECT_EQ(closeButtonText, GetParam().closeButton);
    EXPECT_GT(seen.checked, 40) << seen.missing << " without a widget, " << seen.hidden
                                << " hidden";
    for (const std::string& problem : seen.problems)
        ADD_FAILURE() << GetParam().module << ": " << problem;
    std::error_code ec;
    fs::remove_all(root, ec);
}

// With setting 37 on, the line of the ID3v2 texts (and the state that names both tags) has its
// own room under the tag fields.
TEST_P(QtMainWindowLayout, TheLineOfTheId3v2TextsHasItsOwnRoomOnTheScreen) {
    fs::path root = makeScreenTestRoot("tarvo-qt-layout-id3v2");
    fs::create_directories(root / "music");
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/id3v2_and_v1.mp3",
                  root / "music" / "Both tags.mp3");
    chooseLanguage(root, GetParam().module, GetParam().font, true);
    seen = LayoutReport{};
    ASSERT_TRUE(runMainWindowOnScreen(root, root / "music", checkThenClose));
    EXPECT_GT(seen.checked, 40);
    for (const std::string& problem : seen.problems)
        ADD_FAILURE() << GetParam().module << ": " << problem;
    std::error_code ec;
    fs::remove_all(root, ec);
}

INSTANTIATE_TEST_SUITE_P(Languages, QtMainWindowLayout,
                         // A font chosen for the window (16 points) grows the window and its
                         // controls: "mple rate" and "emove all tag" were clipped.
                         ::testing::Values(Language{"english", "~Close", "10.Helv"},
                                           Language{"deutsch",
                                                    "S~chlie\xC3\x9F"
                                                    "en",
                                                    "10.Helv"},
                                           Language{"english", "~Close", "16.Helv"},
                                           Language{"deutsch",
                                                    "S~chlie\xC3\x9F"
                                                    "en",
                                                    "16.Helv"}),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.module) + "_" +
                                    std::to_string(std::atoi(info.param.font)) + "pt";
                         });

// The items of the background's menu as the module words them, each mnemonic shown as in the
// module's other menus.
struct BackgroundMenu {
    const char* module;
    const char* colour;
    const char* font;
};

QStringList menuSeen;

void openBackgroundMenuThenClose(HWND main) {
    if (main == 0)
        return;
    const QtDriver* driver = runningQtDriver();
    if (auto* frame = driver ? dynamic_cast<FrameWidget*>(driver->widgetOf(main)) : nullptr)
        menuSeen = backgroundMenuTexts(frame->client());
    WinPostMsg(main, WM_CLOSE, 0, 0);
}

class QtBackgroundMenu : public ::testing::TestWithParam<BackgroundMenu> {};

TEST_P(QtBackgroundMenu, OffersTheColourAndTheFontInTheLanguageOfTheModule) {
    fs::path root = makeScreenTestRoot("tarvo-qt-background-menu");
    fs::create_directories(root / "music");
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/tag_full_title.mp3",
                  root / "music" / "A song.mp3");
    chooseLanguage(root, GetParam().module, "10.Helv");
    menuSeen.clear();
    ASSERT_TRUE(runMainWindowOnScreen(root, root / "music", openBackgroundMenuThenClose));
    EXPECT_EQ(menuSeen, (QStringList{QString::fromUtf8(GetParam().colour),
                                     QString::fromUtf8(GetParam().font)}));
    std::error_code ec;
    fs::remove_all(root, ec);
}

INSTANTIATE_TEST_SUITE_P(Languages, QtBackgroundMenu,
                         ::testing::Values(BackgroundMenu{"english", "&Colour...", "&Font..."},
                                           BackgroundMenu{"deutsch", "&Farbe...", "&Schrift..."}),
                         [](const ::testing::TestParamInfo<BackgroundMenu>& info) {
                             return std::string(info.param.module);
                         });

} // namespace
