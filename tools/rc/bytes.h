// Little-endian byte building for statement parsers: a resource is laid out field by field,
// and offsets that are known only later are patched in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ResourceBytes {
    std::vector<unsigned char> data;

    std::size_t size() const { return data.size(); }
    void u8(std::uint8_t v) { data.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    // The text's bytes followed by its NUL.
    void text(const std::string& s) {
        data.insert(data.end(), s.begin(), s.end());
        u8(0);
    }
    void bytes(const std::vector<unsigned char>& b) { data.insert(data.end(), b.begin(), b.end()); }
    // Overwrites an earlier field at offset `at` (which must lie within the data).
    void patchU16(std::size_t at, std::uint16_t v) {
        data.at(at) = static_cast<unsigned char>(v);
        data.at(at + 1) = static_cast<unsigned char>(v >> 8);
    }
    void patchU32(std::size_t at, std::uint32_t v) {
        patchU16(at, static_cast<std::uint16_t>(v));
        patchU16(at + 2, static_cast<std::uint16_t>(v >> 16));
    }
};
