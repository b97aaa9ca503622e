/*
 * Keeps many texts end to end in one byte vector and counts the bytes that no longer belong to a
 * text. Adding appends, overwriting reuses a text's old place, and neither changes the offsets of
 * other texts. A Compaction copies texts into a second vector and installs it on destruction, so
 * every live text must go through moveText first and its owner must store the new offset.
 */
#include "platform/pm/controls/text_arena.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <functional>

std::uint32_t TextArena::add(std::string_view text) {
    assert(canAdd(text.size()) && !holds(text));
    // With 100 bytes, all used, adding 10 reserves max(110, 214) = 214.
    if (bytes_.size() + text.size() > bytes_.capacity())
        bytes_.reserve(std::max(bytes_.size() + text.size(), bytes_.capacity() * 3 / 2 + 64));
    const auto offset = static_cast<std::uint32_t>(bytes_.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return offset;
}

// Writing 4 bytes over a text of 10 leaves 6 more bytes in holes_.
void TextArena::overwrite(std::uint32_t offset, std::string_view text, std::uint32_t oldLength) {
    assert(text.size() <= oldLength && !holds(text));
    if (!text.empty())
        std::memcpy(bytes_.data() + offset, text.data(), text.size());
    holes_ += oldLength - text.size();
}

void TextArena::reserve(std::uint64_t extra) {
    if (bytes_.size() + extra > bytes_.capacity())
        bytes_.reserve(static_cast<std::size_t>(bytes_.size() + extra));
}

bool TextArena::holds(std::string_view text) const {
    // std::less gives a total order over pointers into unrelated objects too.
    const std::less<const char*> before;
    return !text.empty() && !before(text.data(), bytes_.data()) &&
           before(text.data(), bytes_.data() + bytes_.size());
}

void TextArena::clear() {
    // Swapping with an empty vector gives the memory back, which vector's own clear() need not do.
    std::vector<char>().swap(bytes_);
    holes_ = 0;
}

TextArena::Compaction::Compaction(TextArena& arena) : arena_(arena) {
    // Reserves the live byte count, so moving each live text once causes no reallocation.
    fresh_.reserve(arena.bytes_.size() - arena.holes_);
}

std::uint32_t TextArena::Compaction::moveText(std::uint32_t offset, std::uint32_t length) {
    const auto moved = static_cast<std::uint32_t>(fresh_.size());
    const char* from = arena_.bytes_.data() + offset;
    fresh_.insert(fresh_.end(), from, from + length);
    return moved;
}

// After the swap fresh_ owns the old block, which is freed with this object.
TextArena::Compaction::~Compaction() {
    arena_.bytes_.swap(fresh_);
    arena_.holes_ = 0;
}
