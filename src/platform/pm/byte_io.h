// Internal: little-endian writing and bounds-checked reading of resource bytes.
#pragma once

#include "platform/pm/templates.h"

#include <cstdint>
#include <string>

class ByteWriter {
public:
    void u8(unsigned v) { bytes.push_back(static_cast<unsigned char>(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void raw(const void* data, std::size_t size) {
        auto p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    // A text of at most 65535 bytes: its length word, then its bytes.
    void text(const std::string& s) {
        u16(static_cast<unsigned>(s.size() > 0xFFFF ? 0xFFFF : s.size()));
        raw(s.data(), s.size() > 0xFFFF ? 0xFFFF : s.size());
    }
    Bytes bytes;
};

// Every read fails (and stays failed) once it would pass the end.
class ByteReader {
public:
    explicit ByteReader(ByteSpan data) : data(data) {}
    bool ok() const { return good; }
    bool atEnd() const { return good && at == data.size(); }
    std::size_t left() const { return good ? data.size() - at : 0; }
    unsigned u8() {
        if (!need(1))
            return 0;
        return data[at++];
    }
    unsigned u16() {
        unsigned lo = u8();
        return lo | (u8() << 8);
    }
    std::uint32_t u32() {
        std::uint32_t lo = u16();
        return lo | (std::uint32_t(u16()) << 16);
    }
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::string text() {
        std::size_t size = u16();
        if (!need(size))
            return {};
        std::string s(reinterpret_cast<const char*>(data.data() + at), size);
        at += size;
        return s;
    }
    Bytes raw(std::size_t size) {
        if (!need(size))
            return {};
        Bytes b(data.begin() + at, data.begin() + at + size);
        at += size;
        return b;
    }

private:
    bool need(std::size_t size) {
        if (!good || data.size() - at < size)
            good = false;
        return good;
    }
    ByteSpan data;
    std::size_t at = 0;
    bool good = true;
};

// The magic word (four characters) and version that open a binary form.
inline void writeMagic(ByteWriter& out, const char* magic, unsigned version = 1) {
    out.raw(magic, 4);
    out.u16(version);
}

// Reads the magic word and version; false when they are not the ones given.
inline bool readMagic(ByteReader& in, const char* magic, unsigned version = 1) {
    for (int i = 0; i < 4; ++i) {
        if (in.u8() != static_cast<unsigned char>(magic[i]))
            return false;
    }
    return in.u16() == version && in.ok();
}
