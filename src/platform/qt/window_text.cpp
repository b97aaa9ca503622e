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
    if (index < 0)
        return {};
    const LONG length =
        LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMLONG(ULONG(index)), 0)));
    if (length <= 0)
        return {};
    std::vector<char> buffer(std::size_t(std::min<LONG>(length, 0xFFFE)) + 1);
    // The wide query names any index, also beyond the 16 bits of MPFROM2SHORT.
    const LONG copied = LONG(LONGFROMMR(WinSendMsg(
        list, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(index, USHORT(buffer.size())), buffer.data())));
    return std::string(buffer.data(), std::size_t(copied > 0 ? copied : 0));
}

HWND topLevelOf(HWND window) {
    for (HWND w = window; w != 0; w = WinQueryWindow(w, QW_PARENT)) {
        if (WinQueryWindow(w, QW_PARENT) == HWND_DESKTOP)
            return w;
    }
    return 0;
}
