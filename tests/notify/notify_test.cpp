// notify in each style of setting 24 and the timed notice of the English module, on the
// headless driver's virtual clock and with its scripted user.
#include "app/notify.h"
#include "app/show_error.h"
#include "app/timed_notice.h"
#include "base/globals.h"
#include "platform/dos/beep.h"
#include "platform/dos/module.h"
#include "platform/headless/headless_driver.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/window_class.h"
#include "settings/current_settings.h"
#include "settings/setting.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"
#include "support/english_screen_test.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A profile that cannot exist: the registry keeps its defaults and never writes.
constexpr PCSZ NoProfile = "/proc/tarvo-notify-test/tarvo.ini";

// What the user saw of one notice, read while it was on screen.
struct SeenNotice {
    ULONG shownAt = 0;
    std::string title;
    std::string text;
    SWP position{};
};

class NotifyTest : public EnglishScreenTest {
protected:
    void TearDown() override {
        setCurrentSettings(nullptr);
        EnglishScreenTest::TearDown();
    }

    // Makes setting 24 an integer of that value.
    void useStyle(LONG value) {
        useSettings(nullptr);
        intStyle = std::make_unique<IntSetting>(SettingNotifyStyle, "Notify", "Style", 1);
        useSettings(intStyle.get());
        registry->setInt(SettingNotifyStyle, value);
    }
    // Makes setting 24 a flag that is on.
    void useFlagStyle() {
        useSettings(nullptr);
        flagStyle = std::make_unique<BoolSetting>(SettingNotifyStyle, "Notify", "Style", 1);
        useSettings(flagStyle.get());
        registry->setFlag(SettingNotifyStyle, 1);
    }
    // A registry holding only `setting` (or nothing when it is null).
    void useSettings(Setting* setting) {
        setCurrentSettings(nullptr);
        registry.reset();
        list = {setting, nullptr};
        registry =
            std::make_unique<SettingsRegistry>(list.data(), NoProfile, 0, ProfileAccess::ReadOnly);
        setCurrentSettings(registry.get());
    }

    // Scripts a look at the notice once `after` milliseconds have passed.
    void lookAtNoticeAfter(ULONG after) {
        if (after > 0)
            driver.wait(after);
        driver.then([this](HWND dialog) {
            SeenNotice notice;
            notice.shownAt = driver.currentTime();
            char buffer[512] = "";
            WinQueryWindowText(dialog, sizeof buffer, buffer);
            notice.title = buffer;
            WinQueryDlgItemText(dialog, TimedNoticeTextId, sizeof buffer, buffer);
            notice.text = buffer;
            WinQueryWindowPos(dialog, &notice.position);
            seen = notice;
        });
    }

    std::unique_ptr<IntSetting> intStyle;
    std::unique_ptr<BoolSetting> flagStyle;
    std::vector<Setting*> list;
    std::unique_ptr<SettingsRegistry> registry; // declared last: destroyed before its settings
    std::optional<SeenNotice> seen;
};

enum class Shown { messageBox, beeps, notice };

struct StyleCase {
    const char* name;
    std::optional<LONG> value; // none: setting 24 missing from the registry
    Shown shown;
};

const StyleCase StyleCases[] = {
    {"zero is the message box", 0, Shown::messageBox},
    {"one is the timed notice", 1, Shown::notice},
    {"two is the beeps", 2, Shown::beeps},
    {"any other value is the timed notice", 7, Shown::notice},
    {"a negative value is the timed notice", -1, Shown::notice},
    {"only the lowest 8 bits count: 0x102 beeps", 0x102, Shown::beeps},
    {"only the lowest 8 bits count: 0x100 is a box", 0x100, Shown::messageBox},
    {"a missing setting is the message box", std::nullopt, Shown::messageBox},
};

TEST_F(NotifyTest, EachStyleShowsItsKindOfNotice) {
    for (const StyleCase& c : StyleCases) {
        SCOPED_TRACE(c.name);
        driver.messageBoxes.clear();
        driver.beeps.clear();
        driver.titles.clear();
        if (c.value)
            useStyle(*c.value);
        else
            useSettings(nullptr);
        notify("Files loaded", "%u files were added.", 12u);
        EXPECT_EQ(driver.messageBoxes.size(), c.shown == Shown::messageBox ? 1u : 0u);
        EXPECT_EQ(driver.beeps.size(), c.shown == Shown::beeps ? 3u : 0u);
        bool noticeShown = !driver.titles.empty() && driver.titles.back() == "Files loaded";
        EXPECT_EQ(noticeShown, c.shown == Shown::notice);
        EXPECT_TRUE(topLevelWindows().empty()) << "the notice was not destroyed";
    }
}

TEST_F(NotifyTest, MessageBoxStyleIsAnInformationBox) {
    useStyle(0);
    notify("Tags written", "%s: %d tags", "/music", 3);
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    const ShownMessageBox& box = driver.messageBoxes[0];
    EXPECT_EQ(box.caption, "Tags written");
    EXPECT_EQ(box.text, "/music: 3 tags");
    EXPECT_EQ(box.style, 0x4030u);
    EXPECT_EQ(box.id, 0u);
}

TEST_F(NotifyTest, NoSettingsOrASettingOfAnotherTypeGiveTheMessageBox) {
    notify("Caption", "no registry");
    useFlagStyle();
    notify("Caption", "a flag named 24");
    ASSERT_EQ(driver.messageBoxes.size(), 2u);
    EXPECT_EQ(driver.messageBoxes[0].style, 0x4030u);
    EXPECT_EQ(driver.messageBoxes[1].style, 0x4030u);
}

TEST_F(NotifyTest, BeepStyleSoundsThreeRisingTonesAndShowsNothing) {
    useStyle(2);
    notify("Caption", "%s", "never formatted");
    const std::vector<Beep> expected = {{1000, 100}, {2000, 150}, {3000, 200}};
    EXPECT_EQ(driver.beeps, expected);
    EXPECT_TRUE(driver.messageBoxes.empty());
    EXPECT_TRUE(driver.titles.empty());
    EXPECT_EQ(driver.currentTime(), 450u); // the beeps take their time, one after another
}

TEST_F(NotifyTest, NoticeOfFiftyCharactersClosesAfterTwoSecondsAndNotBefore) {
    useStyle(1);
    const std::string text(50, 'n');
    lookAtNoticeAfter(1999);
    notify("Caption", "%s", text.c_str());
    ASSERT_TRUE(seen) << "the notice had closed before 1999 ms";
    EXPECT_EQ(seen->shownAt, 1999u);
    EXPECT_EQ(seen->title, "Caption");
    EXPECT_EQ(seen->text, text);
    EXPECT_EQ(driver.currentTime(), 2000u);
    EXPECT_TRUE(driver.failures.empty());
}

// Fifty umlauts are a hundred bytes of UTF-8 and fifty characters: two seconds, not four.
TEST_F(NotifyTest, TheNoticesTimeCountsCharactersNotBytes) {
    useStyle(1);
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "\xC3\xBC";
    notify("Caption", "%s", text.c_str());
    EXPECT_EQ(driver.currentTime(), 2000u);
}

// A message box notice is cut at 400 bytes as an error box is, never inside a character.
TEST_F(NotifyTest, AMessageBoxNoticeIsCutAtACharacterBoundary) {
    useStyle(0);
    notify("Caption", "%s", (std::string(399, 'x') + "\xC3\xBC").c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].text, std::string(399, 'x'));
}

TEST_F(NotifyTest, NoticeIsCentredOnTheDesktop) {
    useStyle(1);
    lookAtNoticeAfter(0);
    notify("Caption", "centred");
    ASSERT_TRUE(seen);
    EXPECT_GT(seen->position.cx, 0);
    EXPECT_EQ(seen->position.x, (1920 - seen->position.cx) / 2);
    EXPECT_EQ(seen->position.y, (1080 - seen->position.cy) / 2);
}

// A notice owned by a window elsewhere on the screen still keeps to the desktop's middle.
TEST_F(NotifyTest, NoticeOverAnActiveWindowIsStillCentredOnTheDesktop) {
    HWND owner = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Owner", WS_VISIBLE, 20, 20, 400, 300, 0,
                                 HWND_TOP, 1, nullptr, nullptr);
    WinSetActiveWindow(HWND_DESKTOP, owner);
    useStyle(1);
    lookAtNoticeAfter(0);
    notify("Caption", "centred");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->position.x, (1920 - seen->position.cx) / 2);
    EXPECT_EQ(seen->position.y, (1080 - seen->position.cy) / 2);
    WinDestroyWindow(owner);
}

struct ClickCase {
    const char* name;
    ULONG control; // 0: the dialog itself
    ULONG button;
};

const ClickCase Clicks[] = {
    {"button 1 on the notice", 0, WM_BUTTON1DOWN},
    {"button 2 on the notice", 0, WM_BUTTON2DOWN},
    // The text covers most of the notice; a click on it reaches the notice.
    {"button 1 on its text", TimedNoticeTextId, WM_BUTTON1DOWN},
    {"button 2 on its text", TimedNoticeTextId, WM_BUTTON2DOWN},
};

TEST_F(NotifyTest, AClickWithEitherButtonClosesTheNoticeAtOnce) {
    for (const ClickCase& c : Clicks) {
        SCOPED_TRACE(c.name);
        HeadlessDriver clicking;
        clicking.fail = driver.fail;
        setCurrentDriver(&clicking);
        useStyle(1);
        clicking.wait(500).mouse(c.control, c.button);
        notify("Caption", "%s", std::string(100, 'x').c_str());
        EXPECT_EQ(clicking.currentTime(), 500u);
        EXPECT_EQ(clicking.pendingSteps(), 0u);
        EXPECT_TRUE(topLevelWindows().empty());
    }
}

TEST_F(NotifyTest, EmptyNoticeClosesAtOnce) {
    useStyle(1);
    notify("Caption", "%s", "");
    EXPECT_EQ(driver.titles.size(), 1u);
    EXPECT_EQ(driver.currentTime(), 0u);
    EXPECT_TRUE(driver.failures.empty());
}

TEST_F(NotifyTest, LongNoticeIsCutAtFourHundredCharactersAndTimedByWhatIsShown) {
    useStyle(1);
    lookAtNoticeAfter(0);
    notify("Caption", "%s", std::string(1000, 'y').c_str());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->text, std::string(400, 'y'));
    EXPECT_EQ(driver.currentTime(), 400u * 40u);
}

// A module without dialog 6 must not swallow the result: it is told in a box instead.
TEST_F(NotifyTest, WithoutTheNoticeDialogTheResultIsToldInABox) {
    useStyle(1);
    HMODULE english = languageModuleHandle;
    languageModuleHandle = 0; // the executable, which has no dialogs
    notify("Caption", "%d files", 4);
    languageModuleHandle = english;
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].text, "4 files");
    EXPECT_EQ(driver.messageBoxes[0].style, 0x4030u);
}

TEST_F(NotifyTest, ErrorsAreErrorBoxesWhateverTheStyle) {
    for (LONG value : {0, 1, 2}) {
        SCOPED_TRACE(value);
        driver.messageBoxes.clear();
        useStyle(value);
        showError("Error", "cannot read %s", "a.mp3");
        ASSERT_EQ(driver.messageBoxes.size(), 1u);
        EXPECT_EQ(driver.messageBoxes[0].style, 0x4040u);
        EXPECT_TRUE(driver.beeps.empty());
    }
}

// WM_CLOSE, however it comes, stops the notice's timer and ends the loop with 1.
TEST_F(NotifyTest, CloseStopsTheTimerAndDismissesWithOne) {
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, TimedNotice, languageModuleHandle,
                             TimedNoticeDialogId, nullptr);
    ASSERT_NE(dialog, 0u);
    WinStartTimer(anchorBlock, dialog, TimedNoticeTimerId, 10000);
    driver.then([](HWND d) { WinSendMsg(d, WM_CLOSE, nullptr, nullptr); });
    EXPECT_EQ(WinProcessDlg(dialog), 1u);
    EXPECT_FALSE(WinStopTimer(anchorBlock, dialog, TimedNoticeTimerId)) << "timer still running";
    EXPECT_EQ(driver.currentTime(), 0u);
    WinDestroyWindow(dialog);
}

MRESULT plainProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(window, msg, mp1, mp2);
}

// The box and the notice belong to the window the user is working in.
TEST_F(NotifyTest, BoxAndNoticeAreOwnedByTheActiveWindow) {
    WinRegisterClass(0, "NotifyTestMain", plainProc, 0, 0);
    HWND main = WinCreateWindow(HWND_DESKTOP, "NotifyTestMain", "Tarvo 2.52", WS_VISIBLE, 0, 0, 400,
                                300, 0, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(main, 0u);
    WinSetActiveWindow(HWND_DESKTOP, main);
    ASSERT_EQ(WinQueryActiveWindow(HWND_DESKTOP), main);
    useStyle(0);
    notify("Caption", "boxed");
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].owner, main);
    useStyle(1);
    HWND noticeOwner = 0;
    driver.then([&](HWND dialog) { noticeOwner = WinQueryWindow(dialog, QW_OWNER); });
    notify("Caption", "timed");
    EXPECT_EQ(noticeOwner, main);
    WinDestroyWindow(main);
}

TEST_F(NotifyTest, DosBeepSoundsThroughTheDriverAndFailsWithoutOne) {
    EXPECT_EQ(DosBeep(440, 25), 0u);
    EXPECT_EQ(driver.beeps, (std::vector<Beep>{{440, 25}}));
    setCurrentDriver(nullptr);
    EXPECT_EQ(DosBeep(440, 25), 1u);
}

} // namespace
