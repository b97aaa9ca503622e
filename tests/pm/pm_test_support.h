// What the window model tests share: a headless driver installed per test, resources
// compiled from a script held in the test, and a message log in the manner of Wine's
// message-sequence tests.
#pragma once

#include "platform/headless/headless_driver.h"
#include "platform/pm/pmwin.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

// One message as a window procedure saw it (parameters as 32-bit numbers).
struct LoggedMessage {
    HWND window;
    ULONG msg;
    ULONG mp1;
    ULONG mp2;
    bool operator==(const LoggedMessage&) const = default;
};
std::ostream& operator<<(std::ostream& out, const LoggedMessage& m);

// Messages of the kinds being watched, in the order they arrived.
class MessageLog {
public:
    void watch(std::set<ULONG> kinds) { watched = std::move(kinds); }
    void record(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);
    void clear() { messages.clear(); }
    std::vector<LoggedMessage> messages;

private:
    std::set<ULONG> watched;
};

// The log that recordingDialogProc writes, and the result it gives for WM_INITDLG.
extern MessageLog dialogLog;
// Records every watched message, then passes it to WinDefDlgProc.
MRESULT recordingDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2);

// Compares two sequences and prints both whole when they differ.
::testing::AssertionResult sameSequence(const std::vector<LoggedMessage>& actual,
                                        const std::vector<LoggedMessage>& expected);

// Compiles the script as the executable's resources (module 0); false (with the compiler's
// message as a test failure) when refused.
bool useResources(const std::string& script);

class PmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    HeadlessDriver driver;
};
