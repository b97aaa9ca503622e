/*
 * Keeps the pointer to the driver in use and gives the defaults of a driver with no person or
 * screen behind it. Installing a driver switches the sound with it. The defaults call one another
 * virtually, so overriding dialogFont also rescales fontMetrics.
 */
#include "platform/pm/driver.h"

#include "platform/dos/sound.h"
#include "platform/pm/pmwin.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {
Driver* installedDriver = nullptr;
}

Driver* currentDriver() {
    return installedDriver;
}

void setCurrentDriver(Driver* driver) {
    installedDriver = driver;
    setCurrentSound(driver != nullptr ? driver->sound() : nullptr);
}

bool longWorkGoesOn(HWND window) {
    return installedDriver == nullptr || installedDriver->workGoesOn(window);
}

bool Driver::workGoesOn(HWND) {
    return true;
}

FileDialogAnswer Driver::fileDialog(const FileDialogRequest&) {
    return {};
}

Sound* Driver::sound() {
    return nullptr;
}

WaitResult Driver::waitForInput(HWND, ULONG) {
    return WaitResult::abandoned;
}

ULONG Driver::currentTime() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the value wraps to 0 about every 49.7 days; only unsigned
    // differences hold across that.
    return static_cast<ULONG>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

LONG Driver::screenWidth() {
    return 1920;
}

LONG Driver::screenHeight() {
    return 1080;
}

FontMetrics Driver::dialogFont() {
    return {8, 16};
}

FontMetrics Driver::fontMetrics(const std::string& font) {
    const FontMetrics base = dialogFont();
    // strtol stops at the first non-digit, so "16.Helv" gives 16; text without a leading number
    // gives 0 and so the base font.
    const long points = std::strtol(font.c_str(), nullptr, 10);
    if (points <= 0 || points > 200)
        return base;
    // Adding 5 rounds to the nearest pixel: 16 points on 8 x 16 give 133 / 10 = 13 and 261 / 10 =
    // 26.
    return {std::max<LONG>(1, (base.averageCharWidth * points + 5) / 10),
            std::max<LONG>(1, (base.charHeight * points + 5) / 10)};
}

FrameMargins Driver::frameMargins(HWND frame) {
    const LONG border = WinQuerySysValue(HWND_DESKTOP, SV_CXBORDER);
    const LONG borderY = WinQuerySysValue(HWND_DESKTOP, SV_CYBORDER);
    LONG top = borderY + WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
    if (WinWindowFromID(frame, FID_MENU) != 0)
        top += WinQuerySysValue(HWND_DESKTOP, SV_CYMENU);
    return {border, border, borderY, top};
}
