// Deterministic driver for tests: records what the user saw and answers from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/pm/driver.h"

struct ShownMessageBox {
    HWND owner;
    std::string text;
    std::string caption;
    ULONG id;
    ULONG style;
};

class HeadlessDriver : public Driver {
public:
    // Message boxes shown so far, oldest first.
    std::vector<ShownMessageBox> messageBoxes;

    // The answer to the next message box; without one the box is a test failure.
    void answerNextMessageBox(ULONG button) { messageBoxAnswers.push_back(button); }

    ULONG messageBox(HWND owner, const std::string& text, const std::string& caption, ULONG id,
                     ULONG style) override;

private:
    std::deque<ULONG> messageBoxAnswers;
};
