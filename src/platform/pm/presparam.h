// Presentation parameters: colours and fonts a window carries and inherits from its parents.
#pragma once

#include "platform/os2types.h"

constexpr ULONG PP_FOREGROUNDCOLOR = 1;
constexpr ULONG PP_BACKGROUNDCOLOR = 3; // 4 bytes, the RGB number 0x00RRGGBB
constexpr ULONG PP_FONTNAMESIZE = 15;   // a text such as "10.Helv" with its NUL
// A text with its NUL that the screen shows while the pointer rests on the window (a value of
// our own); not inherited by the window's children.
constexpr ULONG PP_TOOLTIPTEXT = 0x0101;

constexpr ULONG QPF_NOINHERIT = 0x0001; // look at the window only, not its parents

// Sets the parameter (cb bytes) and sends WM_PRESPARAMCHANGED (mp1 = id) to the window.
BOOL WinSetPresParam(HWND window, ULONG id, ULONG cb, PVOID value);
BOOL WinRemovePresParam(HWND window, ULONG id);
// Copies the value of id1 (or else id2, when not 0) of the window, or of the nearest parent
// that has one unless QPF_NOINHERIT, into buffer: at most cbBuffer bytes. Returns the number
// of bytes copied, 0 when none has it; *foundId (when not null) tells which id was found.
ULONG WinQueryPresParam(HWND window, ULONG id1, ULONG id2, ULONG* foundId, ULONG cbBuffer,
                        PVOID buffer, ULONG options);
