// The menu class: the items of a frame's menu bar (FID_MENU) with their attributes.
#include "platform/pm/window_table.h"
#include "platform/resource_types.h"

#include <cstring>

namespace {
// Attached empty during WM_CREATE; WinLoadMenu fills it once the window exists.
struct MenuData : ControlData {
    std::vector<MenuItem> items; // the bar, each submenu holding its items
};

// Searches depth first in menu order, so with a duplicate id the first one met wins, and a
// submenu's own entry comes before its items. Separators never match, whatever their id. The
// pointer leads into the live vector and is void once that vector is replaced or destroyed.
MenuItem* findIn(std::vector<MenuItem>& items, USHORT id, bool searchSubmenus) {
    for (MenuItem& item : items) {
        if (item.id == id && !(item.style & MIS_SEPARATOR))
            return &item;
        if (searchSubmenus) {
            if (MenuItem* found = findIn(item.items, id, true))
                return found;
        }
    }
    return nullptr;
}

// Reports the change twice: for the menu window itself and for its parent, the frame that shows
// the bar.
void menuChanged(HWND menu) {
    controlChanged(menu);
    if (Window* w = findWindow(menu))
        notice(w->parent, WindowChange::menu);
}

MRESULT setItemAttr(HWND menu, MPARAM mp1, MPARAM mp2) {
    MenuItem* item = findMenuItem(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
    if (item == nullptr)
        return MRFROMLONG(FALSE);
    USHORT mask = SHORT1FROMMP(mp2);
    // Only the bits under the mask change: attributes 0x0005 with mask 0x0003 and value 0x0002
    // give 0x0004 | 0x0002 = 0x0006.
    USHORT attr = static_cast<USHORT>((item->attr & ~mask) | (SHORT2FROMMP(mp2) & mask));
    // Setting what is already set sends no notice, but still answers TRUE because the item was
    // found.
    if (attr != item->attr) {
        item->attr = attr;
        menuChanged(menu);
    }
    return MRFROMLONG(TRUE);
}

MRESULT queryItemAttr(HWND menu, MPARAM mp1, MPARAM mp2) {
    MenuItem* item = findMenuItem(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
    // An unknown id gives 0, the same answer as an item with none of the asked bits set.
    return MRFROMLONG(item ? item->attr & SHORT1FROMMP(mp2) : 0);
}

MRESULT queryItemText(HWND menu, MPARAM mp1, MPARAM mp2) {
    MenuItem* item = findMenuItem(menu, SHORT1FROMMP(mp1), true);
    USHORT size = SHORT2FROMMP(mp1);
    char* buffer = static_cast<char*>(mp2);
    if (item == nullptr || buffer == nullptr || size == 0)
        return MRFROMLONG(0);
    // One byte is kept for the NUL: "Options" into a buffer of 6 copies "Optio" and returns 5. A
    // size of 0 must be refused above, since size - 1u would wrap to a huge length.
    std::size_t length = std::min<std::size_t>(item->text.size(), size - 1u);
    std::memcpy(buffer, item->text.data(), length);
    buffer[length] = '\0';
    return MRFROMLONG(static_cast<ULONG>(length));
}

MRESULT setItemText(HWND menu, MPARAM mp1, MPARAM mp2) {
    MenuItem* item = findMenuItem(menu, SHORT1FROMMP(mp1), true);
    if (item == nullptr)
        return MRFROMLONG(FALSE);
    item->text = mp2 ? static_cast<const char*>(mp2) : "";
    menuChanged(menu);
    return MRFROMLONG(TRUE);
}
} // namespace

MenuItem* findMenuItem(HWND menu, USHORT id, bool searchSubmenus) {
    // The class is checked before the control data is taken as MenuData; for a window of another
    // class the result is null, which callers treat as "no such item".
    auto* data = windowClassName(menu) == WC_MENU ? controlDataAs<MenuData>(menu) : nullptr;
    return data ? findIn(data->items, id, searchSubmenus) : nullptr;
}

const std::vector<MenuItem>* menuItems(HWND menu) {
    auto* data = windowClassName(menu) == WC_MENU ? controlDataAs<MenuData>(menu) : nullptr;
    return data ? &data->items : nullptr;
}

MRESULT menuWindowProc(HWND menu, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE:
        setControlData(menu, std::make_unique<MenuData>());
        return MRFROMLONG(FALSE);
    case MM_SETITEMATTR:
        return setItemAttr(menu, mp1, mp2);
    case MM_QUERYITEMATTR:
        return queryItemAttr(menu, mp1, mp2);
    case MM_QUERYITEMTEXT:
        return queryItemText(menu, mp1, mp2);
    case MM_QUERYITEMTEXTLENGTH: {
        MenuItem* item = findMenuItem(menu, SHORT1FROMMP(mp1), true);
        // The NUL is not counted, so a buffer for MM_QUERYITEMTEXT needs one byte more.
        return MRFROMLONG(item ? static_cast<ULONG>(item->text.size()) : 0);
    }
    case MM_SETITEMTEXT:
        return setItemText(menu, mp1, mp2);
    case MM_ISITEMVALID: {
        MenuItem* item = findMenuItem(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
        return MRFROMLONG(item && !(item->attr & MIA_DISABLED) ? TRUE : FALSE);
    }
    case MM_QUERYITEMCOUNT: {
        const std::vector<MenuItem>* items = menuItems(menu);
        // Counts the entries of the bar only, not the items inside submenus.
        return MRFROMLONG(items ? static_cast<ULONG>(items->size()) : 0);
    }
    default:
        return WinDefWindowProc(menu, msg, mp1, mp2);
    }
}

HWND WinLoadMenu(HWND frame, HMODULE module, ULONG id) {
    if (findWindow(frame) == nullptr || frame == HWND_DESKTOP)
        return 0;
    // Decoded before the old menu is touched, so a missing or damaged resource leaves the frame
    // with the menu it had.
    std::optional<std::vector<MenuItem>> items = decodeMenu(resourceBytes(module, RT_MENU, id));
    if (!items)
        return 0;
    // The old menu goes first, so that FID_MENU names a single child of the frame.
    if (HWND old = WinWindowFromID(frame, FID_MENU))
        WinDestroyWindow(old);
    HWND menu = WinCreateWindow(frame, WC_MENU, "", WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP,
                                FID_MENU, nullptr, nullptr);
    if (menu == 0)
        return 0;
    // The items arrive after creation, so the frame is told of them separately below.
    controlDataAs<MenuData>(menu)->items = std::move(*items);
    notice(frame, WindowChange::menu);
    return menu;
}
