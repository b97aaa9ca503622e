// Resource templates of dialogs, menus, accelerator tables, pointers and bitmaps: what they
// hold, and their binary form in a resource library (little-endian; encode and decode mirror
// each other, and decode refuses any input that is truncated or inconsistent).
#pragma once

#include "platform/os2types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

using ByteSpan = std::span<const unsigned char>;
using Bytes = std::vector<unsigned char>;

// A presentation parameter of a template (PRESPARAMS), e.g. PP_FONTNAMESIZE "10.Helv".
struct PresParamTemplate {
    ULONG id = 0;
    Bytes value; // a text includes its NUL
};

// A control of a dialog template. Coordinates are dialog units from the dialog's bottom left.
struct ControlTemplate {
    std::string className; // WC_* name
    std::string text;
    USHORT id = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    ULONG style = 0;
    std::vector<PresParamTemplate> presParams;
};

// A dialog template: the dialog itself (a frame of class WC_FRAME) and its controls in tab
// order. x, y are relative to the parent's bottom left, in dialog units.
struct DialogTemplate {
    std::string title;
    USHORT id = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    ULONG style = 0;      // WS_* and FS_* bits
    ULONG frameFlags = 0; // FCF_* bits
    std::vector<PresParamTemplate> presParams;
    std::vector<ControlTemplate> controls;
};

// A menu item; a submenu (MIS_SUBMENU) holds its items. Text may hold "~" before the
// mnemonic and "\t" before the accelerator text.
struct MenuItem {
    std::string text;
    USHORT id = 0;
    USHORT style = 0; // MIS_*
    USHORT attr = 0;  // MIA_*
    std::vector<MenuItem> items;
};

struct AccelEntry {
    USHORT fs = 0; // AF_*
    USHORT key = 0;
    USHORT cmd = 0;
};

// A pointer or icon: palette indexes (0..15 of the 16-colour palette, 0xFF transparent),
// rows from the top.
struct PointerTemplate {
    USHORT width = 0, height = 0;
    USHORT hotX = 0, hotY = 0; // from the bottom left
    Bytes pixels;              // width * height
};

// Pixels as 0xAARRGGBB, rows from the top: how drivers receive images.
struct RgbaImage {
    LONG width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

Bytes encodeDialog(const DialogTemplate& dialog);
std::optional<DialogTemplate> decodeDialog(ByteSpan data);
Bytes encodeMenu(const std::vector<MenuItem>& items);
std::optional<std::vector<MenuItem>> decodeMenu(ByteSpan data);
Bytes encodeAccelTable(const std::vector<AccelEntry>& entries);
std::optional<std::vector<AccelEntry>> decodeAccelTable(ByteSpan data);
Bytes encodePointer(const PointerTemplate& pointer);
std::optional<PointerTemplate> decodePointer(ByteSpan data);
RgbaImage pointerImage(const PointerTemplate& pointer);

// The 16-colour palette (EGA order: black, dark blue, dark green, dark cyan, dark red, dark
// magenta, brown, light grey, dark grey, blue, green, cyan, red, magenta, yellow, white) as
// 0x00RRGGBB.
extern const std::uint32_t StandardPalette[16];

// An OS/2 1.x bitmap file ("BM", 12-byte information header, 4 bits per pixel, the standard
// palette, rows bottom first padded to 4 bytes). rows: palette indexes, top row first, each
// row `width` entries. 16 x 16 gives exactly 202 bytes.
Bytes encodeBitmap(LONG width, LONG height, const Bytes& indexesTopFirst);
std::optional<RgbaImage> decodeBitmap(ByteSpan data);
