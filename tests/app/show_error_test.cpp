#include "app/show_error.h"
#include "platform/headless/headless_driver.h"
#include "platform/pm/pmwin.h"

#include <gtest/gtest.h>
#include <string>

class ShowErrorTest : public ::testing::Test {
protected:
    void SetUp() override { setCurrentDriver(&driver); }
    void TearDown() override { setCurrentDriver(nullptr); }
    HeadlessDriver driver;
};

TEST_F(ShowErrorTest, ShowsAnErrorBoxWithCaptionAndFormattedText) {
    EXPECT_EQ(showError("Error", "File %s: error %d", "/music/a.mp3", 2), MBID_OK);
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "Error");
    EXPECT_EQ(driver.messageBoxes[0].text, "File /music/a.mp3: error 2");
    EXPECT_EQ(driver.messageBoxes[0].style, 0x4040u);
    EXPECT_EQ(driver.messageBoxes[0].id, 0u);
}

TEST_F(ShowErrorTest, CutsTheTextAtFourHundredCharacters) {
    std::string longPath(1000, 'x');
    showError("Error", "%s", longPath.c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].text, std::string(400, 'x'));
}
