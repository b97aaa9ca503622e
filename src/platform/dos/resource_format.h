// Layout of a resource library file, shared by the resource compiler and the loader.
//
// Every number is little-endian. A library is
//   header     16 bytes: magic "TARVORES" (8 bytes), version u16 (1), reserved u16 (0),
//              count u32 (number of directory entries)
//   directory  count entries of 16 bytes: type u32, id u32, offset u32, length u32
//   data       the resources; offset counts from the start of the file
// The compiler writes the directory sorted by (type, id) with no duplicates, and starts every
// resource on a 4-byte boundary; the loader requires neither order nor alignment, but it does
// require that each resource lies wholly after the directory and within the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace resource_format {

constexpr std::array<unsigned char, 8> Magic = {'T', 'A', 'R', 'V', 'O', 'R', 'E', 'S'};
constexpr std::uint16_t Version = 1;
constexpr std::size_t HeaderSize = 16;
constexpr std::size_t EntrySize = 16;

// Offsets of the fields inside the header and inside a directory entry.
constexpr std::size_t VersionOffset = 8;
constexpr std::size_t CountOffset = 12;
constexpr std::size_t EntryTypeOffset = 0;
constexpr std::size_t EntryIdOffset = 4;
constexpr std::size_t EntryDataOffset = 8;
constexpr std::size_t EntryLengthOffset = 12;

// String tables: bundle number id / 16 + 1 holds strings id - id % 16 ... + 15, as a code page
// word followed by 16 entries of a length byte n and n bytes (the text with its NUL). The
// texts are UTF-8, and the code page word says so (1208).
constexpr std::uint32_t StringsPerBundle = 16;
constexpr std::size_t CodePageSize = 2;
constexpr std::uint16_t CodePageUtf8 = 1208;
constexpr std::size_t MaxStringEntryLength = 255;

inline std::uint16_t readU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t readU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

inline void writeU16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

inline void writeU32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

} // namespace resource_format
