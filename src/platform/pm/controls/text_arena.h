// The texts of a list in one block of bytes: an item names its text by a 32-bit offset and
// length. A text that is replaced or deleted leaves a hole; the owner compacts the block when
// holes pass half of it (wantsCompaction), so deleting costs no copy and the block stays within
// twice the bytes of the live texts. Internal to the list store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TextArena {
public:
    static constexpr std::uint64_t maxBytes = UINT32_MAX; // offsets are 32-bit

    // Whether `extra` more bytes fit below maxBytes.
    bool canAdd(std::uint64_t extra) const { return bytes_.size() + extra <= maxBytes; }
    // Appends text (which must fit, canAdd) and returns its offset. The block grows by half
    // its size when full, so growth copies each byte a bounded number of times.
    std::uint32_t add(std::string_view text);
    // Writes text over the start of a text of at least its length; the rest becomes a hole.
    void overwrite(std::uint32_t offset, std::string_view text, std::uint32_t oldLength);
    // Marks `length` bytes as no longer used.
    void release(std::uint32_t length) { holes_ += length; }
    // Makes room for `extra` more bytes at once (a batch whose size is known).
    void reserve(std::uint64_t extra);

    std::string_view view(std::uint32_t offset, std::uint32_t length) const {
        return {bytes_.data() + offset, length};
    }
    // Whether text lies inside the block (and may move when it grows).
    bool holds(std::string_view text) const;
    bool wantsCompaction() const { return holes_ > 4096 && holes_ * 2 > bytes_.size(); }

    // Compaction: a new block receives every live text (moveText returns its new offset), then
    // replaces the old one.
    class Compaction;
    void clear();
    std::size_t allocatedBytes() const { return bytes_.capacity(); }

private:
    std::vector<char> bytes_;
    std::size_t holes_ = 0; // bytes of replaced and deleted texts
};

class TextArena::Compaction {
public:
    explicit Compaction(TextArena& arena);
    Compaction(const Compaction&) = delete;
    Compaction& operator=(const Compaction&) = delete;
    std::uint32_t moveText(std::uint32_t offset, std::uint32_t length);
    ~Compaction(); // the new block takes over

private:
    TextArena& arena_;
    std::vector<char> fresh_;
};
