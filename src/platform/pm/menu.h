// Menus loaded onto a dialog (FID_MENU) and accelerator tables.
#pragma once

#include "platform/os2types.h"
#include "platform/pm/window.h"

// Loads menu `id` of the resource library `module` as the menu (FID_MENU) of `frame`,
// replacing any menu it had; returns the menu window, or 0 when the menu is missing or
// damaged. Commands of its items reach the frame as WM_COMMAND (CMDSRC_MENU).
HWND WinLoadMenu(HWND frame, HMODULE module, ULONG id);

// One entry of an accelerator table: a key and the command it sends.
constexpr USHORT AF_CHAR = 0x0001;       // key is a character (letters match either case)
constexpr USHORT AF_VIRTUALKEY = 0x0002; // key is a VK_* value
constexpr USHORT AF_SCANCODE = 0x0004;
constexpr USHORT AF_SHIFT = 0x0008;
constexpr USHORT AF_CONTROL = 0x0010;
constexpr USHORT AF_ALT = 0x0020;
constexpr USHORT AF_LONEKEY = 0x0040;
constexpr USHORT AF_SYSCOMMAND = 0x0100; // sends WM_SYSCOMMAND instead of WM_COMMAND
constexpr USHORT AF_HELP = 0x0200;       // sends WM_HELP
struct ACCEL {
    USHORT fs;
    USHORT key;
    USHORT cmd;
};

// Loads accelerator table `id` of `module`; 0 when missing or damaged.
HACCEL WinLoadAccelTable(HAB hab, HMODULE module, ULONG id);
// Makes the table the frame's (0 removes it); frame 0 means the queue's table.
BOOL WinSetAccelTable(HAB hab, HACCEL accel, HWND frame);
HACCEL WinQueryAccelTable(HAB hab, HWND frame);
BOOL WinDestroyAccelTable(HACCEL accel);
