/*
 * Stands in for the screen by printing a message box's text and choosing the answer from its
 * style, without waiting for input.
 */
#include "cli/console_driver.h"

#include "platform/pm/pmwin.h"

#include <cstdio>

namespace {

// The buttons of a box are the low three bits of its style.
constexpr ULONG ButtonMask = 0x0007;

// Masking first lets the other style bits vary: MB_YESNO combined with an icon still gives
// MBID_NO.
ULONG cautiousAnswer(ULONG style) {
    switch (style & ButtonMask) {
    case MB_OK:
        return MBID_OK;
    case MB_ENTER:
        return MBID_ENTER;
    case MB_YESNO:
        return MBID_NO;
    case MB_ABORTRETRYIGNORE:
        return MBID_ABORT;
    default:
        return MBID_CANCEL;
    }
}

} // namespace

ULONG ConsoleDriver::messageBox(HWND, const std::string& text, const std::string& caption, ULONG,
                                ULONG style) {
    if (caption.empty()) {
        std::fprintf(stderr, "%s\n", text.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    std::fflush(stderr);
    return cautiousAnswer(style);
}
