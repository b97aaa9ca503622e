#include "platform/qt/window_text.h"

#include "platform/pm/pmwin.h"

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
    // One wide query into a buffer of the largest size it can name: the length query takes
    // the index in 16 bits, where entries 65,532 to 65,535 read as LIT_ codes.
    thread_local std::vector<char> buffer(0xFFFF);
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
