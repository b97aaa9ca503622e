/*
 * Checks that the driver's message box writes its caption and text to standard error and returns
 * an answer without anyone being asked. One driver serves the whole table of styles, with standard
 * error captured afresh around each call so that the output and the answer are compared apart.
 */
#include "cli/console_driver.h"
#include "platform/pm/pmwin.h"

#include <gtest/gtest.h>

namespace {

struct BoxCase {
    const char* name;
    ULONG style;
    ULONG answer; // what a person who cannot be asked answers
};

TEST(ConsoleDriver, PrintsCaptionAndTextAndAnswersCautiously) {
    const BoxCase cases[] = {
        {"error", MB_OK | MB_ERROR | MB_MOVEABLE, MBID_OK},
        {"okCancel", MB_OKCANCEL | MB_QUERY | MB_DEFBUTTON2, MBID_CANCEL},
        {"yesNo", MB_YESNO, MBID_NO},
        {"retryCancel", MB_RETRYCANCEL, MBID_CANCEL},
        {"abortRetryIgnore", MB_ABORTRETRYIGNORE, MBID_ABORT},
        {"enter", MB_ENTER, MBID_ENTER},
    };
    ConsoleDriver driver;
    for (const BoxCase& c : cases) {
        testing::internal::CaptureStderr();
        ULONG answer = driver.messageBox(0, "Cannot open /x/a.mp3", "File error", 0, c.style);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "File error: Cannot open /x/a.mp3\n")
            << c.name;
        EXPECT_EQ(answer, c.answer) << c.name;
    }
    // An empty caption takes its ": " with it, leaving just the text and the newline.
    testing::internal::CaptureStderr();
    driver.messageBox(0, "text alone", "", 0, MB_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "text alone\n");
}

} // namespace
