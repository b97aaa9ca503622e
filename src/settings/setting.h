// The setting objects: one per setting, with its id, profile section and key, type, default
// and current value, able to reset, read and write itself.
#pragma once

#include "platform/os2types.h"

#include <memory>
#include <string>

// Type codes of settings; the registry's accessors check them before touching a value.
constexpr USHORT SettingTypeFlag = 0;
constexpr USHORT SettingTypeInt = 1;
constexpr USHORT SettingTypeString = 2;
constexpr USHORT SettingTypeBlock = 3;

class Setting {
public:
    const USHORT id;
    const PCSZ section;
    const PCSZ key;
    const USHORT type;

    // value := a copy of the default.
    virtual void reset() = 0;
    // Value from the open profile, or the default where the profile holds no usable value.
    virtual void read(HINI profile) = 0;
    // Value into the open profile.
    virtual void write(HINI profile) = 0;

    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

protected:
    Setting(USHORT id, PCSZ section, PCSZ key, USHORT type)
        : id(id), section(section), key(key), type(type) {}
    // Settings are never destroyed through a Setting reference.
    ~Setting() = default;
};

// Flag: 0 off, any other value on. Stored as 4 bytes little-endian.
class BoolSetting final : public Setting {
public:
    BoolSetting(USHORT id, PCSZ section, PCSZ key, LONG defaultValue);
    void reset() override;
    void read(HINI profile) override;
    void write(HINI profile) override;

    LONG value = 0;
    const LONG defaultValue;
};

// Signed 32-bit integer. Stored as 4 bytes little-endian.
class IntSetting final : public Setting {
public:
    IntSetting(USHORT id, PCSZ section, PCSZ key, LONG defaultValue);
    void reset() override;
    void read(HINI profile) override;
    void write(HINI profile) override;

    LONG value = 0;
    const LONG defaultValue;
};

// Zero-terminated text, an owned copy. Stored as a profile string.
class StringSetting final : public Setting {
public:
    StringSetting(USHORT id, PCSZ section, PCSZ key, PCSZ defaultValue);
    void reset() override;
    void read(HINI profile) override;
    void write(HINI profile) override;

    // The text, or nullptr when none is held; valid until the next assign, reset or read.
    PCSZ value() const { return value_ ? value_->c_str() : nullptr; }
    // Releases the previous text and stores a copy of text (nullptr: none).
    void assign(PCSZ text);

    const PCSZ defaultValue;

private:
    std::unique_ptr<std::string> value_;
};

// Byte block, an owned copy with its length. Stored as profile data of exactly that length.
// A stored block whose length differs from the default length is not used: the default stays.
class BinarySetting final : public Setting {
public:
    BinarySetting(USHORT id, PCSZ section, PCSZ key, const BYTE* defaultBytes, ULONG defaultLength);
    void reset() override;
    void read(HINI profile) override;
    void write(HINI profile) override;

    // The bytes, or nullptr when none are held; valid until the next assign, reset or read.
    const BYTE* value() const { return value_.get(); }
    ULONG length() const { return length_; }
    // Releases the previous block and stores a copy of length bytes.
    void assign(const void* bytes, ULONG length);

    const BYTE* const defaultBytes;
    const ULONG defaultLength;

private:
    std::unique_ptr<BYTE[]> value_;
    ULONG length_ = 0;
};
