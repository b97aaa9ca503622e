// System and loaded pointers, and the pointer shown over the program's windows.
#include "platform/pm/window_table.h"
#include "platform/resource_types.h"

#include <map>

namespace {
constexpr HPOINTER SystemTag = 0x50000000;
// Loaded handles start above every system handle, so the two ranges never overlap and a handle's
// value shows its kind.
constexpr HPOINTER LoadedTag = 0x51000000;
std::map<HPOINTER, PointerTemplate> loaded;
HPOINTER nextLoaded = LoadedTag + 1;
HPOINTER shown = SystemTag + SPTR_ARROW;

// The lower bound matters because a handle below the tag could become a negative id and pass the
// first range test. For example, 0x50000012 gives 18 and is accepted, while 0x50000006 gives 6 and
// is refused.
bool isSystemPointer(HPOINTER p) {
    LONG id = static_cast<LONG>(p - SystemTag);
    return p > SystemTag && (id <= SPTR_MOVE || id == SPTR_ILLEGAL || id == SPTR_APPICON);
}
} // namespace

HPOINTER WinQuerySysPointer(HWND, LONG id, BOOL) {
    if ((id < SPTR_ARROW || id > SPTR_MOVE) && id != SPTR_ILLEGAL && id != SPTR_APPICON)
        return 0;
    return SystemTag + static_cast<HPOINTER>(id);
}

HPOINTER WinLoadPointer(HWND, HMODULE module, ULONG id) {
    std::optional<PointerTemplate> p = decodePointer(resourceBytes(module, RT_POINTER, id));
    if (!p)
        return 0;
    HPOINTER handle = nextLoaded++;
    loaded.emplace(handle, std::move(*p));
    return handle;
}

BOOL WinDestroyPointer(HPOINTER pointer) {
    // The arrow replaces a shown pointer before its entry is erased, so shown and the driver don't
    // keep a destroyed handle.
    if (pointer == shown)
        WinSetPointer(HWND_DESKTOP, SystemTag + SPTR_ARROW);
    return loaded.erase(pointer) ? TRUE : FALSE;
}

HPOINTER WinQueryPointer(HWND) {
    return shown;
}

BOOL WinSetPointer(HWND, HPOINTER pointer) {
    // Zero is accepted without a lookup and passed on like any other handle.
    if (pointer != 0 && !isSystemPointer(pointer) && !loaded.contains(pointer))
        return FALSE;
    if (pointer != shown) {
        shown = pointer;
        if (Driver* driver = currentDriver())
            driver->pointerChanged(pointer);
    }
    return TRUE;
}

bool pointerImageOf(HPOINTER pointer, RgbaImage& image) {
    auto it = loaded.find(pointer);
    if (it == loaded.end())
        return false;
    image = pointerImage(it->second);
    return true;
}

void resetPointers() {
    // Resetting to the arrow first tells the driver of the change while the loaded images still
    // exist.
    WinSetPointer(HWND_DESKTOP, SystemTag + SPTR_ARROW);
    loaded.clear();
}
