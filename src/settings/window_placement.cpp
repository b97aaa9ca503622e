// The main window's stored placement, kept on the screen when it is restored.
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cstdint>
#include <cstring>

namespace {

// Moves one coordinate so that a window of that extent ends inside the screen; a window as
// large as the screen or larger goes to 0. Negative positions are left alone.
LONG clampPosition(LONG position, LONG extent, LONG screen) {
    if (extent >= screen) {
        return 0;
    }
    if (static_cast<std::int64_t>(position) + extent >= screen) { // a stored x may be huge
        return screen - extent;
    }
    return position;
}

// Copies a block of exactly that length, or zeros when the stored block has another length.
void copyBlock(const SettingsRegistry& registry, USHORT id, void* out, ULONG length) {
    ULONG stored = 0;
    const BYTE* block = registry.getBlock(id, &stored);
    if (block != nullptr && stored == length) {
        std::memcpy(out, block, length);
    } else {
        std::memset(out, 0, length);
    }
}

} // namespace

void AppSettings::getWindowPlacement(SWP* record, USHORT words[7]) const {
    static_assert(sizeof(SWP) == WindowSwpLength && 7 * sizeof(USHORT) == WindowUsLength);
    copyBlock(*this, SettingWindowSwp, record, WindowSwpLength);
    LONG width = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    LONG height = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    record->x = clampPosition(record->x, record->cx, width);
    record->y = clampPosition(record->y, record->cy, height);
    copyBlock(*this, SettingWindowUs, words, WindowUsLength);
}

void AppSettings::setWindowPlacement(const SWP* record, const USHORT words[7]) {
    setBlock(SettingWindowSwp, record, WindowSwpLength);
    setBlock(SettingWindowUs, words, WindowUsLength);
}
