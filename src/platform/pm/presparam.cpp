// Presentation parameters.
#include "platform/pm/window_table.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Rounds to the nearest whole number, halves away from zero, by adding half the divisor with the
// sign of value before dividing: 10 from 6 to 8 gives (80 + 3) / 6 = 13, and -10 gives -13. A from
// of 0 or less leaves the value as it is.
LONG scaled(LONG value, LONG to, LONG from) {
    return from > 0 ? (value * to + (value >= 0 ? from / 2 : -from / 2)) / from : value;
}

// A top-level dialog whose font changes takes the font's size: its controls and its dialog
// area grow or shrink with the dialog units of the new font, so that their texts keep fitting
// (the top edge stays where it is). A control that holds windows of its own (a toolbar of
// pictures) keeps its size and only moves.
void fitDialogToFont(Window& dialog) {
    Driver* driver = currentDriver();
    if (driver == nullptr || !dialog.isDialog || dialog.parent != HWND_DESKTOP ||
        dialog.layoutFont.averageCharWidth <= 0)
        return;
    // A parameter that is missing or empty means the driver's dialog font. Otherwise the name ends
    // at the first NUL, or at the end of the bytes when there is none.
    const auto font = dialog.presParams.find(PP_FONTNAMESIZE);
    const FontMetrics to =
        font == dialog.presParams.end() || font->second.empty()
            ? driver->dialogFont()
            : driver->fontMetrics(std::string(
                  font->second.begin(), std::find(font->second.begin(), font->second.end(), '\0')));
    const FontMetrics from = dialog.layoutFont;
    if (to.averageCharWidth == from.averageCharWidth && to.charHeight == from.charHeight)
        return;
    // The next font change scales from these metrics, so they must match the size the controls are
    // about to get.
    dialog.layoutFont = to;
    const HWND handle = dialog.handle;
    for (HWND child : childrenOf(handle)) {
        SWP pos{};
        WinQueryWindowPos(child, &pos);
        const bool holdsWindows = !childrenOf(child).empty();
        const LONG x = scaled(pos.x, to.averageCharWidth, from.averageCharWidth);
        const LONG y = scaled(pos.y, to.charHeight, from.charHeight);
        const LONG cx =
            holdsWindows ? pos.cx : scaled(pos.cx, to.averageCharWidth, from.averageCharWidth);
        const LONG cy = holdsWindows ? pos.cy : scaled(pos.cy, to.charHeight, from.charHeight);
        setWindowPos(child, x, y, cx, cy, SWP_MOVE | SWP_SIZE, PlacedBy::program);
    }
    // Looked up again by handle, since placing the children may have run window procedures.
    // Without SWP_MOVE the two zeros are not used as a position.
    if (Window* w = findWindow(handle))
        setWindowPos(handle, 0, 0, scaled(w->cx, to.averageCharWidth, from.averageCharWidth),
                     scaled(w->cy, to.charHeight, from.charHeight), SWP_SIZE, PlacedBy::program);
}

} // namespace

// A cb of 0 stores an empty value, which still counts as set. The value is stored and the dialog
// refitted before the message goes out, so a handler of WM_PRESPARAMCHANGED finds both done.
BOOL WinSetPresParam(HWND window, ULONG id, ULONG cb, PVOID value) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP || (cb > 0 && value == nullptr))
        return FALSE;
    auto bytes = static_cast<const unsigned char*>(value);
    w->presParams[id] = Bytes(bytes, bytes + cb);
    if (id == PP_FONTNAMESIZE)
        fitDialogToFont(*w);
    notice(window, WindowChange::presParam);
    WinSendMsg(window, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
    return TRUE;
}

BOOL WinRemovePresParam(HWND window, ULONG id) {
    Window* w = findWindow(window);
    if (w == nullptr || w->presParams.erase(id) == 0)
        return FALSE;
    // The entry is already erased here, so the dialog goes back to the size for the driver's
    // dialog font.
    if (id == PP_FONTNAMESIZE)
        fitDialogToFont(*w);
    notice(window, WindowChange::presParam);
    WinSendMsg(window, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
    return TRUE;
}

// Both ids are tried on a window before its parent, so a window's own id2 wins over a parent's
// id1.
ULONG WinQueryPresParam(HWND window, ULONG id1, ULONG id2, ULONG* foundId, ULONG cbBuffer,
                        PVOID buffer, ULONG options) {
    for (Window* w = findWindow(window); w != nullptr && w->handle != HWND_DESKTOP;
         w = (options & QPF_NOINHERIT) ? nullptr : findWindow(w->parent)) {
        for (ULONG id : {id1, id2}) {
            auto it = id ? w->presParams.find(id) : w->presParams.end();
            if (it == w->presParams.end())
                continue;
            // A value that is too long is cut without a new NUL: "10.Helv" takes 8 bytes, and a
            // buffer of 4 gets "10.H". With a null buffer the result is 0, yet *foundId still
            // tells that a value exists.
            ULONG size = std::min<ULONG>(cbBuffer, static_cast<ULONG>(it->second.size()));
            if (size > 0 && buffer != nullptr)
                std::memcpy(buffer, it->second.data(), size);
            if (foundId)
                *foundId = id;
            return buffer ? size : 0;
        }
    }
    return 0;
}
