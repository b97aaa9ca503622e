#include "platform/qt/window_text.h"

#include "platform/pm/pmwin.h"

#include <algorithm>
#include <vector>

std::string windowText(HWND window) {
    const LONG length = WinQueryWindowTextLength(window);
    if (length <= 0)
        return {};
    std::vector<char> buffer(std::size_t(length) + 1);
    const LONG copied = WinQueryWindowText(window, LONG(buffer.size()), buffer.data());
    return std::string(buffer.data(), std::size_t(copied > 0 ? copied : 0));
}

std::string itemText(HWND list, LONG index) {
    // The query packs index and buffer size in 16 bits each.
    if (index < 0 || index > 0xFFFB)
        return {};
    const LONG length =
        LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMLONG(ULONG(index)), 0)));
    if (length <= 0)
        return {};
    std::vector<char> buffer(std::size_t(std::min<LONG>(length, 0xFFFE)) + 1);
    const LONG copied = LONG(
        LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXT,
                              MPFROM2SHORT(USHORT(index), USHORT(buffer.size())), buffer.data())));
    return std::string(buffer.data(), std::size_t(copied > 0 ? copied : 0));
}

HWND topLevelOf(HWND window) {
    for (HWND w = window; w != 0; w = WinQueryWindow(w, QW_PARENT)) {
        if (WinQueryWindow(w, QW_PARENT) == HWND_DESKTOP)
            return w;
    }
    return 0;
}
