// Mouse pointers and icons.
#pragma once

#include "platform/os2types.h"

constexpr LONG SPTR_ARROW = 1;
constexpr LONG SPTR_TEXT = 2;
constexpr LONG SPTR_WAIT = 3;
constexpr LONG SPTR_SIZE = 4;
constexpr LONG SPTR_MOVE = 5;
constexpr LONG SPTR_ILLEGAL = 18;
constexpr LONG SPTR_APPICON = 19;

// The handle of a system pointer (SPTR_*), 0 for an unknown one. copy is ignored.
HPOINTER WinQuerySysPointer(HWND desktop, LONG id, BOOL copy);
// Loads pointer `id` of `module`; 0 when missing or damaged.
HPOINTER WinLoadPointer(HWND desktop, HMODULE module, ULONG id);
BOOL WinDestroyPointer(HPOINTER pointer);
// The pointer shown over the program's windows (initially SPTR_ARROW).
HPOINTER WinQueryPointer(HWND desktop);
BOOL WinSetPointer(HWND desktop, HPOINTER pointer);
