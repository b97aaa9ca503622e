// The plan of Apply tag to all, the plan of Remove all tags, the rename dialog's list of new
// names and the dialogs of Tag from file name (for the list and for the shown file) on the Qt
// screen with the screen's own font, in each language, filled as a person sees them: no text
// clipped, no control outside its dialog, no two controls overlapping.
#include "base/globals.h"
#include "batch/plan_dialog.h"
#include "mainwindow/main_window_ids.h"
#include "naming/rename_dialog.h"
#include "naming/tag_from_name_dialog.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/window_class.h"
#include "platform/qt/qt_driver_class.h"
#include "qt_screen_run.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"
#include "support/qt_layout_check.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A step of the person: the command given to the main window, and how the dialog it opens is
// left.
struct Step {
    USHORT command;
    USHORT leave; // the command that cancels the dialog
};
constexpr Step Steps[] = {{mw::CmdApplyTagToAll, plan_dialog::CmdCancel},
                          {mw::CmdRemoveAllTags, plan_dialog::CmdCancel},
                          {mw::CmdRenameAll, rename_dialog::CmdCancel},
                          {mw::CmdTagAllFromNames, tag_from_name_dialog::CmdCancel},
                          {mw::CmdTagFromName, tag_from_name_dialog::CmdCancel}};

// The text of each dialog that tells what it found: its counts, or for the dialog of the shown
// file's fields the title of their group.
USHORT countsOf(ULONG dialog) {
    switch (dialog) {
    case rename_dialog::DialogId:
        return rename_dialog::IdSummary;
    case tag_from_name_dialog::ListDialogId:
        return tag_from_name_dialog::IdSummary;
    case tag_from_name_dialog::FileDialogId:
        return tag_from_name_dialog::IdShownFile;
    default:
        return plan_dialog::IdSummary;
    }
}

HWND mainWindow = 0;
std::size_t next = 0; // the step whose dialog is looked at next
struct Seen {
    ULONG dialog = 0; // its id
    LayoutReport layout;
    std::string summary; // the counts it showed
};
std::vector<Seen> seen; // by step

MRESULT stepperProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);

HWND makeStepper() {
    HWND stepper = WinCreateWindow(HWND_OBJECT, WC_STATIC, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 98,
                                   nullptr, nullptr);
    WinSubclassWindow(stepper, stepperProc);
    return stepper;
}

// Each tick looks at the dialog that is open (from the second tick on), leaves it, and gives
// the next command; after the last dialog it closes the main window.
MRESULT stepperProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_TIMER)
        return WinDefWindowProc(window, msg, mp1, mp2);
    if (next > 0) {
        HWND dialog = WinQueryActiveWindow(HWND_DESKTOP);
        Seen shown;
        shown.dialog = WinQueryWindowUShort(dialog, QWS_ID);
        if (auto* driver = dynamic_cast<QtDriver*>(currentDriver()))
            shown.layout = checkLayout(*driver, dialog);
        char text[200] = "";
        WinQueryDlgItemText(dialog, countsOf(shown.dialog), sizeof text, text);
        shown.summary = text;
        seen.push_back(shown);
        WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(Steps[next - 1].leave), 0);
    }
    if (next == std::size(Steps)) {
        WinStopTimer(anchorBlock, window, 1);
        WinPostMsg(mainWindow, WM_CLOSE, 0, 0);
        return 0;
    }
    WinPostMsg(mainWindow, WM_COMMAND, MPFROMSHORT(Steps[next].command), 0);
    ++next;
    return 0;
}

void startStepping(HWND main) {
    mainWindow = main;
    WinStartTimer(anchorBlock, makeStepper(), 1, 300);
}

LanguageModuleLoad noLanguageModule(PCSZ) {
    return {};
}

void chooseLanguage(const fs::path& root, const char* language) {
    std::snprintf(programDirectory, PathBufferSize, "%s/", TARVO_BIN_DIR);
    AppSettings::LanguageLoader loader = AppSettings::languageLoader;
    AppSettings::languageLoader = noLanguageModule;
    {
        AppSettings settings((root / "tarvo.ini").c_str());
        settings.setString(SettingLanguage, language);
        // A pattern that reads the files' long titles, cut to fit.
        settings.setString(SettingRenamePattern, "$T");
    }
    AppSettings::languageLoader = loader;
}

class QtPlanLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(QtPlanLayout, TheFilledDialogsFitTheScreensFont) {
    fs::path root = makeScreenTestRoot("tarvo-qt-plan");
    fs::create_directories(root / "music");
    for (const char* name : {"A rather long name of a song by a band.mp3", "Second song.mp3"})
        fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/tag_full_title.mp3",
                      root / "music" / name);
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/mpeg1_l3_joint.mp3",
                  root / "music" / "Untagged.mp3");
    chooseLanguage(root, GetParam());
    next = 0;
    seen.clear();
    ASSERT_TRUE(runMainWindowOnScreen(root, root / "music", startStepping));
    ASSERT_EQ(seen.size(), std::size(Steps));
    const ULONG expected[] = {plan_dialog::DialogId, plan_dialog::DialogId, rename_dialog::DialogId,
                              tag_from_name_dialog::ListDialogId,
                              tag_from_name_dialog::FileDialogId};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].dialog, expected[i]) << "step " << i;
        EXPECT_GE(seen[i].layout.checked, 6) << seen[i].layout.missing << " without a widget";
        for (const std::string& problem : seen[i].layout.problems)
            ADD_FAILURE() << GetParam() << ", step " << i << ": " << problem;
        EXPECT_NE(seen[i].summary, "") << "step " << i << " shows its counts";
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}

INSTANTIATE_TEST_SUITE_P(Languages, QtPlanLayout, ::testing::Values("english", "deutsch"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
