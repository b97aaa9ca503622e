// Accelerator tables and the translation of keys into commands.
#include "platform/pm/window_table.h"
#include "platform/resource_types.h"

#include <cctype>
#include <map>

namespace {
// Handles of tables are their number with a tag in the high bits.
constexpr HACCEL AccelTag = 0x52000000;
std::map<HACCEL, std::vector<AccelEntry>> tables;
HACCEL nextTable = AccelTag + 1;
HACCEL queueTable = 0;

const std::vector<AccelEntry>* tableOf(HACCEL accel) {
    auto it = tables.find(accel);
    return it == tables.end() ? nullptr : &it->second;
}

bool modifiersMatch(const AccelEntry& e, USHORT flags, bool shiftMatters) {
    bool wantCtrl = e.fs & AF_CONTROL, wantAlt = e.fs & AF_ALT, wantShift = e.fs & AF_SHIFT;
    if (wantCtrl != bool(flags & KC_CTRL) || wantAlt != bool(flags & KC_ALT))
        return false;
    return !shiftMatters || wantShift == bool(flags & KC_SHIFT);
}

bool matches(const AccelEntry& e, USHORT flags, USHORT character, USHORT virtualKey) {
    if (e.fs & AF_VIRTUALKEY)
        return (flags & KC_VIRTUALKEY) && virtualKey == e.key && modifiersMatch(e, flags, true);
    if (!(flags & KC_CHAR) && !(flags & (KC_CTRL | KC_ALT)))
        return false;
    // A control character (Ctrl+O may arrive as 0x0F) stands for its letter. Letters match
    // in either case; a shifted character is told by the character itself, unless the entry
    // asks for Shift.
    if ((flags & KC_CTRL) && character >= 1 && character <= 26)
        character = static_cast<USHORT>('a' + character - 1);
    bool same = std::tolower(character & 0xFF) == std::tolower(e.key & 0xFF) && character != 0;
    return same && modifiersMatch(e, flags, (e.fs & AF_SHIFT) != 0);
}

// A command whose menu item is disabled is not sent, as choosing the item could not be.
bool isCommandDisabled(HWND frame, USHORT cmd) {
    MenuItem* item = findMenuItem(WinWindowFromID(frame, FID_MENU), cmd, true);
    return item != nullptr && (item->attr & MIA_DISABLED);
}

void sendAccelerator(HWND frame, const AccelEntry& e) {
    ULONG msg = (e.fs & AF_SYSCOMMAND) ? WM_SYSCOMMAND : (e.fs & AF_HELP) ? WM_HELP : WM_COMMAND;
    WinSendMsg(frame, msg, MPFROMSHORT(e.cmd), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
}
} // namespace

HACCEL WinLoadAccelTable(HAB, HMODULE module, ULONG id) {
    std::optional<std::vector<AccelEntry>> entries =
        decodeAccelTable(resourceBytes(module, RT_ACCELTABLE, id));
    if (!entries)
        return 0;
    HACCEL handle = nextTable++;
    tables.emplace(handle, std::move(*entries));
    return handle;
}

BOOL WinSetAccelTable(HAB, HACCEL accel, HWND frame) {
    if (accel != 0 && tableOf(accel) == nullptr)
        return FALSE;
    if (frame == 0) {
        queueTable = accel;
        return TRUE;
    }
    Window* w = findWindow(frame);
    if (w == nullptr || frame == HWND_DESKTOP)
        return FALSE;
    w->accel = accel;
    return TRUE;
}

HACCEL WinQueryAccelTable(HAB, HWND frame) {
    if (frame == 0)
        return queueTable;
    Window* w = findWindow(frame);
    return w ? w->accel : 0;
}

BOOL WinDestroyAccelTable(HACCEL accel) {
    return tables.erase(accel) ? TRUE : FALSE;
}

bool translateAccelerator(HWND frame, USHORT flags, USHORT character, USHORT virtualKey) {
    if (flags & KC_KEYUP)
        return false;
    Window* w = findWindow(frame);
    const std::vector<AccelEntry>* table = tableOf(w && w->accel ? w->accel : queueTable);
    if (table == nullptr)
        return false;
    for (const AccelEntry& e : *table) {
        if (!matches(e, flags, character, virtualKey))
            continue;
        if (!isCommandDisabled(frame, e.cmd))
            sendAccelerator(frame, e);
        return true;
    }
    return false;
}

void resetAccelTables() {
    tables.clear();
    queueTable = 0;
}
