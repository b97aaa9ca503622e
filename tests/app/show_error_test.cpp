/*
 * Checks the message box that showError raises, as the headless driver records it. The fixture
 * installs a fresh driver for each test and detaches it before that driver is destroyed. The tests
 * then read the recorded caption, text, style and id, and check how a text of more than 400 bytes
 * is cut.
 */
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

// The 400 bytes are cut at a character boundary: a character that would not fit whole is left
// out (a split UTF-8 sequence showed as a stray byte). Bytes that are no UTF-8 count alone.
struct CutCase {
    const char* name;
    std::string text;
    std::string shown;
};

// After 398 x's a two-byte character ends at byte 400 and stays; after 399 it would end at 401, so
// it goes whole and 399 bytes remain. The lone \xC3 is followed by x, which cannot continue a
// sequence, so it counts as one byte and takes place 400.
const CutCase CutCases[] = {
    {"two bytes filling 399 and 400", std::string(398, 'x') + "\xC3\xBC" + "tail",
     std::string(398, 'x') + "\xC3\xBC"},
    {"two bytes across the limit", std::string(399, 'x') + "\xC3\xBC", std::string(399, 'x')},
    {"three bytes across the limit", std::string(398, 'x') + "\xE2\x82\xAC", std::string(398, 'x')},
    {"four bytes across the limit", std::string(397, 'x') + "\xF0\x9F\x8E\xB5" + "x",
     std::string(397, 'x')},
    {"four bytes ending at the limit", std::string(396, 'x') + "\xF0\x9F\x8E\xB5" + "x",
     std::string(396, 'x') + "\xF0\x9F\x8E\xB5"},
    {"a lone lead byte at the limit", std::string(399, 'x') + "\xC3" + "x",
     std::string(399, 'x') + "\xC3"},
    {"Latin-1 bytes of a file name", std::string(399, '\xE9') + "\xE9", std::string(400, '\xE9')},
};

TEST_F(ShowErrorTest, CutsTheTextAtACharacterBoundary) {
    for (const CutCase& c : CutCases) {
        SCOPED_TRACE(c.name);
        // One driver serves all rows; without clearing, the second row would find two boxes.
        driver.messageBoxes.clear();
        // Passed through "%s" so that the text is never read as a format.
        showError("Error", "%s", c.text.c_str());
        ASSERT_EQ(driver.messageBoxes.size(), 1u);
        EXPECT_EQ(driver.messageBoxes[0].text, c.shown);
    }
}
