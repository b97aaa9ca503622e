// What the control tests share: an owner window whose procedure records every notification
// its controls send, expected sequences as constant arrays, and a comparison that prints the
// whole sequence when it differs.
#pragma once

#include "platform/pm/driver.h"
#include "platform/pm/window_class.h"

#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace pmtest {

// One message that reached the owner: WM_CONTROL (id, code), WM_COMMAND (id, source) or
// WM_HELP (id, source).
struct Sent {
    ULONG msg;
    USHORT id;
    USHORT code;
    bool operator==(const Sent&) const = default;
};

std::string describe(std::span<const Sent> sequence);

// The owner of the controls under test. While it lives, every WM_CONTROL, WM_COMMAND and
// WM_HELP it receives is appended to `sent`, and `onNotify` (when set) runs inside the
// notification, so a test can read a control's state at the moment it reports.
class Owner {
public:
    Owner();
    ~Owner();
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    HWND window() const { return window_; }
    // Creates a control owned (and parented) by this window.
    HWND create(const char* className, ULONG style, USHORT id, const char* text = "");
    // Forgets what was recorded so far.
    void clear() { sent.clear(); }

    std::vector<Sent> sent;
    std::function<void(const Sent&)> onNotify;
    // Like onNotify, with the notification's mp2 (a control's data, valid only meanwhile).
    std::function<void(const Sent&, MPARAM mp2)> onNotifyData;
    // The owner's answer to a notification (after onNotify and onNotifyData); 0 unless set.
    std::function<MRESULT(const Sent&, MPARAM mp2)> answer;

private:
    HWND window_ = 0;
};

// Sends a message and returns the result as a signed LONG.
LONG send(HWND window, ULONG msg, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr);
// An index or LIT_ code passed the way the platform packs it (a SHORT in the low 16 bits).
inline MPARAM idx(LONG index) {
    return MPFROMSHORT(static_cast<USHORT>(index));
}

} // namespace pmtest

// Compares the recorded sequence with an expected array; on a difference prints both whole.
#define EXPECT_SEQUENCE(expected, actual)                                                          \
    EXPECT_TRUE(                                                                                   \
        std::equal(std::begin(expected), std::end(expected), (actual).begin(), (actual).end()))    \
        << "expected " #expected ": " << pmtest::describe(expected)                                \
        << "\n  actual: " << pmtest::describe(actual)
