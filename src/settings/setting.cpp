/*
 * Moves each kind of setting between memory and an open profile. Every constructor ends in reset,
 * so a setting holds its default before any read. Flags and integers share one 4-byte form, while
 * strings and blocks are owned copies that are replaced whole, which ends the life of pointers
 * handed out earlier.
 */
#include "settings/setting.h"

#include "platform/prf/prf.h"

#include <cstring>

namespace {

// A 4-byte little-endian value; false when the key is absent or holds another length.
bool readLong(HINI profile, PCSZ section, PCSZ key, LONG& value) {
    BYTE bytes[4];
    ULONG size = sizeof bytes;
    // size goes in as the room in the buffer and comes back as the bytes read, so a shorter entry
    // fails here and value stays untouched.
    if (!PrfQueryProfileData(profile, section, key, bytes, &size) || size != sizeof bytes) {
        return false;
    }
    // Built from single bytes, so the machine's own byte order does not matter: 2C 01 00 00 gives
    // 300.
    value = static_cast<LONG>(ULONG(bytes[0]) | ULONG(bytes[1]) << 8 | ULONG(bytes[2]) << 16 |
                              ULONG(bytes[3]) << 24);
    return true;
}

void writeLong(HINI profile, PCSZ section, PCSZ key, LONG value) {
    ULONG v = static_cast<ULONG>(value);
    const BYTE bytes[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
    PrfWriteProfileData(profile, section, key, bytes, sizeof bytes);
}

} // namespace

BoolSetting::BoolSetting(USHORT id, PCSZ section, PCSZ key, LONG defaultValue)
    : Setting(id, section, key, SettingTypeFlag), defaultValue(defaultValue) {
    reset();
}

void BoolSetting::reset() {
    value = defaultValue;
}

void BoolSetting::read(HINI profile) {
    if (!readLong(profile, section, key, value)) {
        // readLong leaves value alone when it fails, so without this an earlier value would
        // survive the read.
        reset();
    }
}

void BoolSetting::write(HINI profile) {
    writeLong(profile, section, key, value);
}

IntSetting::IntSetting(USHORT id, PCSZ section, PCSZ key, LONG defaultValue)
    : Setting(id, section, key, SettingTypeInt), defaultValue(defaultValue) {
    reset();
}

void IntSetting::reset() {
    value = defaultValue;
}

void IntSetting::read(HINI profile) {
    if (!readLong(profile, section, key, value)) {
        reset();
    }
}

void IntSetting::write(HINI profile) {
    writeLong(profile, section, key, value);
}

StringSetting::StringSetting(USHORT id, PCSZ section, PCSZ key, PCSZ defaultValue)
    : Setting(id, section, key, SettingTypeString), defaultValue(defaultValue) {
    reset();
}

void StringSetting::assign(PCSZ text) {
    // nullptr and "" stay distinct in memory: the first holds no string at all.
    value_ = text != nullptr ? std::make_unique<std::string>(text) : nullptr;
}

void StringSetting::reset() {
    assign(defaultValue);
}

// The stored text up to its first NUL; a buffer of exactly the stored size receives it.
void StringSetting::read(HINI profile) {
    ULONG size = 0;
    if (!PrfQueryProfileSize(profile, section, key, &size)) {
        return;
    }
    // At least one byte, so that there is room for the terminating NUL even when the stored size
    // is 0.
    std::string buffer(size == 0 ? 1 : size, '\0');
    PrfQueryProfileString(profile, section, key, defaultValue, buffer.data(),
                          static_cast<ULONG>(buffer.size()));
    assign(buffer.c_str());
}

void StringSetting::write(HINI profile) {
    // Having no text is written as an empty string, because a null pointer would make the call
    // delete the key.
    PrfWriteProfileString(profile, section, key, value_ ? value_->c_str() : "");
}

BinarySetting::BinarySetting(USHORT id, PCSZ section, PCSZ key, const BYTE* defaultBytes,
                             ULONG defaultLength)
    : Setting(id, section, key, SettingTypeBlock), defaultBytes(defaultBytes),
      defaultLength(defaultLength) {
    reset();
}

void BinarySetting::assign(const void* bytes, ULONG length) {
    // Never a zero-sized array, and zero-filled: null bytes with length 4 give four zero bytes.
    value_ = std::make_unique<BYTE[]>(length == 0 ? 1 : length);
    if (length > 0 && bytes != nullptr) {
        std::memcpy(value_.get(), bytes, length);
    }
    length_ = length;
}

void BinarySetting::reset() {
    assign(defaultBytes, defaultLength);
}

// A stored block is used only when it has the length every reader of the block expects.
void BinarySetting::read(HINI profile) {
    ULONG size = 0;
    if (!PrfQueryProfileSize(profile, section, key, &size)) {
        return;
    }
    if (size != defaultLength) {
        reset();
        return;
    }
    // Read into a separate block, so value_ is replaced only after a complete read and stays in
    // step with length_.
    auto block = std::make_unique<BYTE[]>(size == 0 ? 1 : size);
    ULONG got = size;
    if (!PrfQueryProfileData(profile, section, key, block.get(), &got) || got != size) {
        reset();
        return;
    }
    value_ = std::move(block);
    length_ = size;
}

void BinarySetting::write(HINI profile) {
    PrfWriteProfileData(profile, section, key, value_.get(), length_);
}
