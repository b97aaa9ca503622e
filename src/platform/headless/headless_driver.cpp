#include "platform/headless/headless_driver.h"

#include "platform/pm/pmwin.h"

#include <cstdio>
#include <cstdlib>

ULONG HeadlessDriver::messageBox(HWND owner, const std::string& text, const std::string& caption,
                                 ULONG id, ULONG style) {
    messageBoxes.push_back({owner, text, caption, id, style});
    if (!messageBoxAnswers.empty()) {
        ULONG answer = messageBoxAnswers.front();
        messageBoxAnswers.pop_front();
        return answer;
    }
    // A box with a single OK button needs no script: the user confirms it.
    if ((style & 0x000F) == MB_OK)
        return MBID_OK;
    std::fprintf(stderr, "headless driver: message box \"%s\" waits for a user, nothing scripted\n",
                 text.c_str());
    std::abort();
}

FileDialogAnswer HeadlessDriver::fileDialog(const FileDialogRequest&) {
    return {};
}

void HeadlessDriver::beep(ULONG, ULONG) {}

WaitResult HeadlessDriver::waitForInput(HWND, ULONG) {
    return WaitResult::abandoned;
}
