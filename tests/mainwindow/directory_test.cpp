// Add a folder (command 51): the directory chooser opens in the work directory, and the folder
// chosen with OK is loaded as a start path would be.
#include "main_window_fixture.h"

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

constexpr USHORT DirectoryList = 1002;
constexpr USHORT CurrentPath = 1003;

// Double-clicks the directory of that name in the chooser's list.
void enterDirectory(HWND chooser, const std::string& name) {
    HWND list = WinWindowFromID(chooser, DirectoryList);
    LONG count = LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)));
    for (LONG i = 0; i < count; ++i) {
        char text[PathBufferSize] = "";
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(i, sizeof text), MPFROMP(text));
        if (name == text) {
            EXPECT_TRUE(inputEnter(list, i));
            return;
        }
    }
    ADD_FAILURE() << "no directory " << name << " in the chooser";
}

class DirectoryCommandTest : public MainWindowTest {
protected:
    bool disabledWhileOpen = false;
    std::string openedIn, title;
    Strings listed;
    bool enabledAfter = false;

    // Opens the chooser from the menu, looks at it, walks into folder and ends it with button.
    void chooseFrom(const std::string& folder, USHORT button) {
        driver.chooseMenu(mw::CmdChooseDirectory).then([this, folder](HWND chooser) {
            HWND main = currentApplication()->mainWindow;
            disabledWhileOpen = menuItemHas(main, mw::CmdChooseDirectory, MIA_DISABLED);
            openedIn = HeadlessDriver::textOf(chooser, CurrentPath);
            title = HeadlessDriver::textOf(chooser, 0);
            enterDirectory(chooser, folder);
        });
        driver.click(button).then([this](HWND main) {
            listed = entries(main);
            enabledAfter = !menuItemHas(main, mw::CmdChooseDirectory, MIA_DISABLED);
        });
        driver.close();
    }
};

TEST_F(DirectoryCommandTest, TheFolderChosenWithOkIsLoadedAndBecomesTheWorkDirectory) {
    const std::string one = addMusic("mpeg1_l3_joint.mp3", "Rock/one.mp3");
    const std::string two = addMusic("tag_v11_track.mp3", "Rock/Live/two.mp3");
    addMusic("mpeg1_l2_stereo.mp3", "Jazz/three.mp3");
    configure([&](AppSettings& s) { s.setString(SettingWorkDirectory, music().c_str()); });
    chooseFrom("Rock", DID_OK);
    run();
    EXPECT_EQ(title, "Add a folder");
    EXPECT_EQ(openedIn, music());
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_TRUE(enabledAfter);
    EXPECT_EQ(listed, (Strings{two, one}));
    // Loaded as loadPath loads: with the wait pointer, told (in beeps here) and remembered.
    ASSERT_FALSE(driver.pointers.empty());
    EXPECT_EQ(driver.pointers.front(), WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
    EXPECT_FALSE(driver.beeps.empty());
    EXPECT_NE(readFileBytes(profile()).find("Work=\"" + music() + "/Rock\""), std::string::npos);
}

TEST_F(DirectoryCommandTest, CancelLoadsNothingAndKeepsTheWorkDirectory) {
    addMusic("mpeg1_l3_joint.mp3", "Rock/one.mp3");
    configure([&](AppSettings& s) { s.setString(SettingWorkDirectory, music().c_str()); });
    chooseFrom("Rock", DID_CANCEL);
    run();
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_TRUE(enabledAfter);
    EXPECT_TRUE(listed.empty());
    EXPECT_TRUE(driver.pointers.empty());
    EXPECT_NE(readFileBytes(profile()).find("Work=\"" + music() + "\""), std::string::npos);
}

TEST_F(DirectoryCommandTest, TheKeyOpensTheChooserToo) {
    addMusic("mpeg1_l3_joint.mp3", "Rock/one.mp3");
    configure([&](AppSettings& s) { s.setString(SettingWorkDirectory, music().c_str()); });
    driver.pressChar('d', KC_CTRL).then([this](HWND chooser) {
        openedIn = HeadlessDriver::textOf(chooser, CurrentPath);
    });
    driver.click(DID_CANCEL).close();
    run();
    EXPECT_EQ(openedIn, music());
}

} // namespace
