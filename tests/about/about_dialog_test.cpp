// The about box of the English module: what closes it and what does not, with the scripted
// user of the headless driver.
#include "about/about_dialog.h"
#include "base/globals.h"
#include "platform/dos/module.h"
#include "platform/headless/headless_driver.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/templates.h"
#include "platform/pm/window_class.h"
#include "support/english_screen_test.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Leaves every message to the default handling, so the owner has no behaviour of its own that
// could alter what the tests see.
MRESULT ownerProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(window, msg, mp1, mp2);
}

// Tests queue steps on the driver, then call runUntilClosed, which opens the box over the owner
// window. The base fixture is set up first and torn down last, so the owner exists only within
// that environment.
class AboutDialogTest : public EnglishScreenTest {
protected:
    void SetUp() override {
        EnglishScreenTest::SetUp();
        WinRegisterClass(0, "AboutTestOwner", ownerProc, 0, 0);
        owner = WinCreateWindow(HWND_DESKTOP, "AboutTestOwner", "Tarvo 2.52", WS_VISIBLE, 10, 20,
                                300, 200, 0, HWND_TOP, 1, nullptr, nullptr);
        ASSERT_NE(owner, 0u);
    }
    void TearDown() override {
        WinDestroyWindow(owner);
        EnglishScreenTest::TearDown();
    }

    // The template of dialog 2 as the module holds it.
    static DialogTemplate aboutTemplate() {
        PVOID data = nullptr;
        ULONG size = 0;
        EXPECT_EQ(DosGetResource(languageModuleHandle, RT_DIALOG, AboutDialogId, &data), NO_ERROR);
        EXPECT_EQ(DosQueryResourceSize(languageModuleHandle, RT_DIALOG, AboutDialogId, &size),
                  NO_ERROR);
        auto decoded = decodeDialog(ByteSpan(static_cast<const unsigned char*>(data), size));
        EXPECT_TRUE(decoded.has_value());
        // A failed decode has already been recorded above; the default template lets the caller go
        // on without reading an empty optional.
        return decoded.value_or(DialogTemplate{});
    }

    // Runs the about box with the given script; true when it closed with every step used.
    bool runUntilClosed() {
        // The call returns once the box has closed, so the script must be queued beforehand.
        AboutDialog(owner);
        // A leftover step means the box closed too early. The owner is the one top-level window
        // that may remain; a box still there would make the count 2.
        return driver.pendingSteps() == 0 && driver.failures.empty() &&
               topLevelWindows().size() == 1;
    }

    HWND owner = 0;
};

TEST_F(AboutDialogTest, ShowsTheProductAndVersionOwnedByTheGivenWindow) {
    std::vector<std::string> texts;
    HWND seenOwner = 0;
    // The controls can be read only while the box is open, so this step collects their texts and
    // the checks follow after it has closed.
    driver
        .then([&](HWND dialog) {
            seenOwner = WinQueryWindow(dialog, QW_OWNER);
            for (const ControlTemplate& c : aboutTemplate().controls) {
                char text[256] = "";
                WinQueryDlgItemText(dialog, c.id, sizeof text, text);
                texts.push_back(text);
            }
        })
        .click(DID_OK);
    EXPECT_TRUE(runUntilClosed());
    EXPECT_EQ(seenOwner, owner);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Tarvo 2.52"), texts.end());
}

TEST_F(AboutDialogTest, EveryPushButtonClosesTheBox) {
    int buttons = 0;
    for (const ControlTemplate& c : aboutTemplate().controls) {
        // The mask drops the extra style bits, so a push button that also carries one of them is
        // still tried.
        if (c.className != WC_BUTTON || (c.style & BS_PRIMARYSTYLES) != BS_PUSHBUTTON)
            continue;
        SCOPED_TRACE("button " + std::to_string(c.id));
        ++buttons;
        driver.click(c.id);
        EXPECT_TRUE(runUntilClosed());
    }
    // Without this, a template with no push buttons would pass with nothing tested.
    EXPECT_GT(buttons, 0);
}

struct CloseCase {
    const char* name;
    // Only queues steps; the box they act on is opened afterwards by runUntilClosed.
    std::function<void(HeadlessDriver&)> script;
};

const CloseCase KeysAndCloseButton[] = {
    {"Enter presses the default button", [](HeadlessDriver& d) { d.pressKey(VK_ENTER); }},
    {"Return presses the default button", [](HeadlessDriver& d) { d.pressKey(VK_NEWLINE); }},
    {"Esc is DID_CANCEL", [](HeadlessDriver& d) { d.pressKey(VK_ESC); }},
    {"the title bar's close button", [](HeadlessDriver& d) { d.close(); }},
    {"a command from anywhere",
     [](HeadlessDriver& d) {
         // Posted rather than sent, so the command is handled from the message queue after this
         // step has returned.
         d.then([](HWND dialog) { WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(5), nullptr); });
     }},
};

TEST_F(AboutDialogTest, KeysCommandsAndTheCloseButtonCloseTheBox) {
    for (const CloseCase& c : KeysAndCloseButton) {
        SCOPED_TRACE(c.name);
        c.script(driver);
        EXPECT_TRUE(runUntilClosed());
    }
}

// A click on the box itself is not a command: the box stays until a button is pressed.
TEST_F(AboutDialogTest, AClickOnTheBoxLeavesItOpen) {
    // Stays false when the clicks close the box before the check runs.
    bool stillOpen = false;
    driver.mouse(0, WM_BUTTON1DOWN)
        .mouse(0, WM_BUTTON1UP)
        .mouse(0, WM_BUTTON2DOWN)
        .then([&](HWND dialog) { stillOpen = isModalLoopRunning(dialog); })
        .click(DID_OK);
    EXPECT_TRUE(runUntilClosed());
    EXPECT_TRUE(stillOpen);
}

TEST_F(AboutDialogTest, ClosingTheBoxChangesNothingInTheOwner) {
    SWP before{}, after{};
    WinQueryWindowPos(owner, &before);
    driver.click(DID_OK);
    EXPECT_TRUE(runUntilClosed());
    WinQueryWindowPos(owner, &after);
    char title[64] = "";
    WinQueryWindowText(owner, sizeof title, title);
    EXPECT_STREQ(title, "Tarvo 2.52");
    // Only position and size are compared; other members of SWP may differ.
    EXPECT_EQ(std::tie(before.x, before.y, before.cx, before.cy),
              std::tie(after.x, after.y, after.cx, after.cy));
    EXPECT_TRUE(WinIsWindowVisible(owner));
}

} // namespace
