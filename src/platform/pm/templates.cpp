/*
 * Converts dialogs, menus, accelerator tables and pointers to and from bytes that begin with a
 * magic text naming the kind. Encoders append fields to a ByteWriter, and decoders take them from
 * a ByteReader in the same order, so a change on one side needs the same change on the other.
 * Decoders compare counts with the bytes left before sizing their main lists and return no value
 * on damage. A decoded pointer can then be turned into the colour image that drivers receive.
 */
#include "platform/pm/templates.h"

#include "platform/pm/byte_io.h"

namespace {
constexpr char DialogMagic[] = "TDLG";
constexpr char MenuMagic[] = "TMNU";
constexpr char AccelMagic[] = "TACC";
constexpr char PointerMagic[] = "TPTR";
// Deeper menus than this are refused (they cannot come from a sane script).
constexpr int MaxMenuDepth = 16;
constexpr unsigned MaxPointerSide = 256;

void writePresParams(ByteWriter& out, const std::vector<PresParamTemplate>& params) {
    out.u16(static_cast<unsigned>(params.size()));
    for (const PresParamTemplate& p : params) {
        out.u32(p.id);
        out.u16(static_cast<unsigned>(p.value.size()));
        out.raw(p.value.data(), p.value.size());
    }
}

// Has no failure result of its own, so the caller must check the reader afterwards.
std::vector<PresParamTemplate> readPresParams(ByteReader& in) {
    std::vector<PresParamTemplate> params(in.u16());
    for (PresParamTemplate& p : params) {
        p.id = in.u32();
        p.value = in.raw(in.u16());
    }
    return params;
}

void writeItems(ByteWriter& out, const std::vector<MenuItem>& items) {
    out.u16(static_cast<unsigned>(items.size()));
    for (const MenuItem& item : items) {
        out.text(item.text);
        out.u16(item.id);
        out.u16(item.style);
        out.u16(item.attr);
        // The child list is written even when empty, as a bare count of 0, because readItems
        // expects one after every item.
        writeItems(out, item.items);
    }
}

// The top list has depth 0. Since a leaf also reads its empty child list one level down, items can
// sit at depths 0 to 15; an item at depth 16 would need a list at depth 17, which is refused.
bool readItems(ByteReader& in, std::vector<MenuItem>& items, int depth) {
    if (depth > MaxMenuDepth)
        return false;
    unsigned count = in.u16();
    // Each item takes at least 10 bytes: a count larger than what is left is damage.
    if (!in.ok() || count > in.left() / 10)
        return false;
    items.resize(count);
    for (MenuItem& item : items) {
        item.text = in.text();
        item.id = static_cast<USHORT>(in.u16());
        item.style = static_cast<USHORT>(in.u16());
        item.attr = static_cast<USHORT>(in.u16());
        if (!readItems(in, item.items, depth + 1))
            return false;
    }
    return in.ok();
}
} // namespace

Bytes encodeDialog(const DialogTemplate& d) {
    ByteWriter out;
    writeMagic(out, DialogMagic);
    out.text(d.title);
    out.u16(d.id);
    // Negative coordinates keep their 16-bit pattern: -1 is written as 0xFFFF and read back
    // through s16 as -1.
    for (SHORT v : {d.x, d.y, d.cx, d.cy})
        out.u16(static_cast<USHORT>(v));
    out.u32(d.style);
    out.u32(d.frameFlags);
    writePresParams(out, d.presParams);
    out.u16(static_cast<unsigned>(d.controls.size()));
    for (const ControlTemplate& c : d.controls) {
        out.text(c.className);
        out.text(c.text);
        out.u16(c.id);
        for (SHORT v : {c.x, c.y, c.cx, c.cy})
            out.u16(static_cast<USHORT>(v));
        out.u32(c.style);
        writePresParams(out, c.presParams);
    }
    return out.bytes;
}

std::optional<DialogTemplate> decodeDialog(ByteSpan data) {
    ByteReader in(data);
    if (!readMagic(in, DialogMagic))
        return std::nullopt;
    DialogTemplate d;
    d.title = in.text();
    d.id = static_cast<USHORT>(in.u16());
    // The comma operator fixes the reads from left to right, matching the order in which
    // encodeDialog writes them.
    d.x = in.s16(), d.y = in.s16(), d.cx = in.s16(), d.cy = in.s16();
    d.style = in.u32();
    d.frameFlags = in.u32();
    d.presParams = readPresParams(in);
    unsigned count = in.u16();
    // A control's id, coordinates, style and parameter count take 16 bytes, and its two texts
    // account for the other 4. With 100 bytes left, at most 5 controls are accepted, so a damaged
    // count can't cause a huge resize.
    if (!in.ok() || count > in.left() / 20)
        return std::nullopt;
    d.controls.resize(count);
    for (ControlTemplate& c : d.controls) {
        c.className = in.text();
        c.text = in.text();
        c.id = static_cast<USHORT>(in.u16());
        c.x = in.s16(), c.y = in.s16(), c.cx = in.s16(), c.cy = in.s16();
        c.style = in.u32();
        c.presParams = readPresParams(in);
    }
    // Leftover bytes mean the counts and the data disagree, so the whole dialog is refused.
    if (!in.atEnd())
        return std::nullopt;
    return d;
}

Bytes encodeMenu(const std::vector<MenuItem>& items) {
    ByteWriter out;
    writeMagic(out, MenuMagic);
    writeItems(out, items);
    return out.bytes;
}

std::optional<std::vector<MenuItem>> decodeMenu(ByteSpan data) {
    ByteReader in(data);
    std::vector<MenuItem> items;
    if (!readMagic(in, MenuMagic) || !readItems(in, items, 0) || !in.atEnd())
        return std::nullopt;
    return items;
}

Bytes encodeAccelTable(const std::vector<AccelEntry>& entries) {
    ByteWriter out;
    writeMagic(out, AccelMagic);
    out.u16(static_cast<unsigned>(entries.size()));
    for (const AccelEntry& e : entries) {
        out.u16(e.fs);
        out.u16(e.key);
        out.u16(e.cmd);
    }
    return out.bytes;
}

std::optional<std::vector<AccelEntry>> decodeAccelTable(ByteSpan data) {
    ByteReader in(data);
    if (!readMagic(in, AccelMagic))
        return std::nullopt;
    unsigned count = in.u16();
    // Entries have a fixed size, so the length must match exactly: 3 entries need 18 bytes. This
    // one test covers all the reads below.
    if (!in.ok() || in.left() != count * 6u)
        return std::nullopt;
    std::vector<AccelEntry> entries(count);
    for (AccelEntry& e : entries) {
        e.fs = static_cast<USHORT>(in.u16());
        e.key = static_cast<USHORT>(in.u16());
        e.cmd = static_cast<USHORT>(in.u16());
    }
    return entries;
}

Bytes encodePointer(const PointerTemplate& p) {
    ByteWriter out;
    writeMagic(out, PointerMagic);
    out.u16(p.width);
    out.u16(p.height);
    out.u16(p.hotX);
    out.u16(p.hotY);
    out.raw(p.pixels.data(), p.pixels.size());
    return out.bytes;
}

std::optional<PointerTemplate> decodePointer(ByteSpan data) {
    ByteReader in(data);
    if (!readMagic(in, PointerMagic))
        return std::nullopt;
    PointerTemplate p;
    p.width = static_cast<USHORT>(in.u16());
    p.height = static_cast<USHORT>(in.u16());
    p.hotX = static_cast<USHORT>(in.u16());
    p.hotY = static_cast<USHORT>(in.u16());
    // There is one byte per pixel, so a 32 x 32 pointer must have exactly 1024 bytes left after
    // its header.
    if (!in.ok() || p.width == 0 || p.height == 0 || p.width > MaxPointerSide ||
        p.height > MaxPointerSide || in.left() != std::size_t(p.width) * p.height)
        return std::nullopt;
    p.pixels = in.raw(in.left());
    for (unsigned char index : p.pixels) {
        // One index that is neither a palette entry nor the transparent mark refuses the whole
        // pointer.
        if (index > 15 && index != 0xFF)
            return std::nullopt;
    }
    return p;
}

RgbaImage pointerImage(const PointerTemplate& p) {
    RgbaImage image{p.width, p.height, {}};
    image.pixels.reserve(p.pixels.size());
    // Transparency is tested before masking, since 0xFF & 15 is 15 and would otherwise come out as
    // opaque white. Palette entries have no alpha, so 0xFF000000 is added to make them opaque.
    for (unsigned char index : p.pixels)
        image.pixels.push_back(index == 0xFF ? 0u : 0xFF000000u | StandardPalette[index & 15]);
    return image;
}
