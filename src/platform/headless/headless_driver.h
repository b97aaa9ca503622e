// Deterministic driver for tests: records what the user saw and answers from a script.
#pragma once

#include "platform/pm/driver.h"

#include <deque>
#include <string>
#include <vector>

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
    FileDialogAnswer fileDialog(const FileDialogRequest& request) override;
    void beep(ULONG frequency, ULONG duration) override;
    WaitResult waitForInput(HWND dialog, ULONG timeout) override;
    ULONG currentTime() override { return clock; }
    LONG screenWidth() override { return 1920; }
    LONG screenHeight() override { return 1080; }
    FontMetrics dialogFont() override { return {8, 16}; }

private:
    std::deque<ULONG> messageBoxAnswers;
    ULONG clock = 0;
};
