// The OS/2 1.x bitmap file format with 4 bits per pixel and the standard palette:
//   0 "BM", 2 file size (4), 6 hot spot x, y (2 + 2), 10 offset of the pixels (4),
//   14 header size 12 (4), 18 width, height, planes 1, bits 4 (2 each), 26 palette 16 x BGR,
//   74 pixel rows, bottom row first, two pixels a byte (left one high), rows padded to 4 bytes.
#include "platform/pm/byte_io.h"
#include "platform/pm/templates.h"

namespace {
constexpr unsigned FileHeaderSize = 14;
constexpr unsigned InfoHeaderSize = 12;
constexpr unsigned PaletteSize = 16 * 3;
constexpr unsigned PixelOffset = FileHeaderSize + InfoHeaderSize + PaletteSize; // 74
constexpr LONG MaxSide = 1024;

std::size_t rowStride(LONG width) {
    return ((std::size_t(width) * 4 + 31) / 32) * 4;
}
} // namespace

// Levels 0, 85, 170 and 255 of the EGA colours, as 0x00RRGGBB.
const std::uint32_t StandardPalette[16] = {
    0x000000, // black
    0x0000AA, // dark blue
    0x00AA00, // dark green
    0x00AAAA, // dark cyan
    0xAA0000, // dark red
    0xAA00AA, // dark magenta
    0xAA5500, // brown
    0xAAAAAA, // light grey
    0x555555, // dark grey
    0x5555FF, // blue
    0x55FF55, // green
    0x55FFFF, // cyan
    0xFF5555, // red
    0xFF55FF, // magenta
    0xFFFF55, // yellow
    0xFFFFFF, // white
};

Bytes encodeBitmap(LONG width, LONG height, const Bytes& indexes) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide ||
        indexes.size() != std::size_t(width) * std::size_t(height))
        return {};
    std::size_t stride = rowStride(width);
    ByteWriter out;
    out.raw("BM", 2);
    out.u32(static_cast<std::uint32_t>(PixelOffset + stride * height));
    out.u16(0);
    out.u16(0);
    out.u32(PixelOffset);
    out.u32(InfoHeaderSize);
    out.u16(static_cast<unsigned>(width));
    out.u16(static_cast<unsigned>(height));
    out.u16(1);
    out.u16(4);
    for (std::uint32_t rgb : StandardPalette) {
        out.u8(rgb & 0xFF);
        out.u8((rgb >> 8) & 0xFF);
        out.u8((rgb >> 16) & 0xFF);
    }
    for (LONG row = height - 1; row >= 0; --row) {
        Bytes line(stride, 0);
        for (LONG x = 0; x < width; ++x) {
            unsigned index = indexes[std::size_t(row) * width + x] & 0x0F;
            line[x / 2] |= static_cast<unsigned char>(x % 2 == 0 ? index << 4 : index);
        }
        out.raw(line.data(), line.size());
    }
    return out.bytes;
}

std::optional<RgbaImage> decodeBitmap(ByteSpan data) {
    ByteReader in(data);
    if (in.u8() != 'B' || in.u8() != 'M')
        return std::nullopt;
    std::uint32_t size = in.u32();
    in.u16(), in.u16();
    std::uint32_t offset = in.u32();
    std::uint32_t header = in.u32();
    LONG width = static_cast<LONG>(in.u16());
    LONG height = static_cast<LONG>(in.u16());
    unsigned planes = in.u16(), bits = in.u16();
    if (!in.ok() || size != data.size() || header != InfoHeaderSize || planes != 1 || bits != 4 ||
        width == 0 || height == 0 || width > MaxSide || height > MaxSide || offset < PixelOffset ||
        offset > data.size() || data.size() - offset < rowStride(width) * height)
        return std::nullopt;
    std::uint32_t palette[16];
    for (std::uint32_t& rgb : palette) {
        unsigned b = in.u8(), g = in.u8(), r = in.u8();
        rgb = (r << 16) | (g << 8) | b;
    }
    RgbaImage image{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    std::size_t stride = rowStride(width);
    for (LONG row = 0; row < height; ++row) {
        const unsigned char* line = data.data() + offset + stride * (height - 1 - row);
        for (LONG x = 0; x < width; ++x) {
            unsigned index = x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 0x0F;
            image.pixels[std::size_t(row) * width + x] = 0xFF000000u | palette[index];
        }
    }
    return image;
}
