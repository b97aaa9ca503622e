/*
 * Records the notifications that controls send to their owner window and lets a test react to them
 * or answer them. The window procedure finds its Owner through one pointer shared by the file, so
 * only one Owner may live at a time. That pointer is set after the window is created and cleared
 * before it is destroyed, so messages during either step go to default processing.
 */
#include "control_test_support.h"

#include <sstream>

namespace pmtest {

namespace {

Owner* current = nullptr; // the owner whose window is alive

const char* nameOf(ULONG msg) {
    switch (msg) {
    case WM_CONTROL:
        return "WM_CONTROL";
    case WM_COMMAND:
        return "WM_COMMAND";
    case WM_HELP:
        return "WM_HELP";
    default:
        return "?";
    }
}

MRESULT recorderProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (current && (msg == WM_CONTROL || msg == WM_COMMAND || msg == WM_HELP)) {
        // WM_CONTROL packs id and code into mp1; the other two carry their source in the low half
        // of mp2.
        const USHORT second = msg == WM_CONTROL ? SHORT2FROMMP(mp1) : SHORT1FROMMP(mp2);
        const Sent sent{msg, SHORT1FROMMP(mp1), second};
        // Record first, so a callback already finds this message in the list.
        current->sent.push_back(sent);
        if (current->onNotify)
            current->onNotify(sent);
        if (current->onNotifyData)
            current->onNotifyData(sent, mp2);
        return current->answer ? current->answer(sent, mp2) : nullptr;
    }
    return WinDefWindowProc(window, msg, mp1, mp2);
}

} // namespace

std::string describe(std::span<const Sent> sequence) {
    std::ostringstream out;
    out << "{";
    for (const Sent& s : sequence)
        out << " " << nameOf(s.msg) << "(" << s.id << ", " << s.code << ")";
    out << " }";
    return out.str();
}

Owner::Owner() {
    WinRegisterClass(0, "PmControlsRecorder", recorderProc, 0, 0);
    window_ = WinCreateWindow(HWND_DESKTOP, "PmControlsRecorder", "", WS_VISIBLE, 0, 0, 400, 300, 0,
                              HWND_TOP, 1, nullptr, nullptr);
    current = this;
}

Owner::~Owner() {
    current = nullptr;
    WinDestroyWindow(window_);
}

HWND Owner::create(const char* className, ULONG style, USHORT id, const char* text) {
    return WinCreateWindow(window_, className, text, style | WS_VISIBLE, 0, 0, 100, 20, window_,
                           HWND_TOP, id, nullptr, nullptr);
}

LONG send(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(window, msg, mp1, mp2)));
}

} // namespace pmtest
