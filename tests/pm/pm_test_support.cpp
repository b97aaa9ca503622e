/*
 * Gives the window model tests a fresh driver and an empty log for each test, plus helpers that
 * feed both. Dialog messages go through a recording procedure on their way to the default one, and
 * scripts are compiled and then registered as the executable's resources. SetUp must install the
 * driver before a test creates windows. TearDown ends the window model while that driver is still
 * installed, and only then clears the pointer.
 */
#include "pm_test_support.h"

#include "compiler.h"
#include "platform/dos/module.h"

#include <sstream>

MessageLog dialogLog;

std::ostream& operator<<(std::ostream& out, const LoggedMessage& m) {
    return out << "{window " << std::hex << m.window << ", msg 0x" << m.msg << ", mp1 0x" << m.mp1
               << ", mp2 0x" << m.mp2 << std::dec << "}";
}

void MessageLog::record(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // A new log watches nothing, so it stays empty until a test calls watch.
    if (watched.contains(msg))
        messages.push_back({window, msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
}

MRESULT recordingDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    dialogLog.record(dialog, msg, mp1, mp2);
    return WinDefDlgProc(dialog, msg, mp1, mp2);
}

::testing::AssertionResult sameSequence(const std::vector<LoggedMessage>& actual,
                                        const std::vector<LoggedMessage>& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::ostringstream text;
    text << "message sequences differ\n  expected:\n";
    for (const LoggedMessage& m : expected)
        text << "    " << m << "\n";
    text << "  actual:\n";
    for (const LoggedMessage& m : actual)
        text << "    " << m << "\n";
    return ::testing::AssertionFailure() << text.str();
}

bool useResources(const std::string& script) {
    CompileResult result = compileText("test.rc", script);
    if (!result.ok) {
        ADD_FAILURE() << result.error;
        return false;
    }
    return registerExecutableResources(result.library.data(), result.library.size()) == NO_ERROR;
}

void PmTest::SetUp() {
    setCurrentDriver(&driver);
    driver.fail = [](const std::string& reason) { ADD_FAILURE() << reason; };
    dialogLog = MessageLog{};
}

void PmTest::TearDown() {
    WinTerminate(0);
    // The driver is a member of the test object and dies with it.
    setCurrentDriver(nullptr);
}
