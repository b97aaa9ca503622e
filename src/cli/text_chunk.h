// A line of many small pieces gathered in a fixed array and appended to a string in one
// piece: a piece whose size is known at compile time (a key, a literal) is then copied by a few
// moves, not by a library call with its own capacity check each.
#pragma once

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

class TextChunk {
public:
    explicit TextChunk(std::string& out) : out(out) {}
    ~TextChunk() { flush(); }
    TextChunk(const TextChunk&) = delete;
    TextChunk& operator=(const TextChunk&) = delete;

    // Kept small and always inlined (the compiler otherwise leaves it a call in a long line
    // of pieces), so that a piece of known size is copied in place.
    [[gnu::always_inline]] void put(std::string_view text) {
        if (text.size() > sizeof bytes - used) {
            putAfterFlush(text);
            return;
        }
        std::memcpy(bytes + used, text.data(), text.size());
        used += text.size();
    }
    [[gnu::always_inline]] void put(char c) {
        if (used == sizeof bytes)
            flush();
        bytes[used++] = c;
    }
    // number in decimal digits.
    [[gnu::always_inline]] void putNumber(long number) {
        constexpr std::size_t MostDigits = 20; // a sign and 19 digits
        if (sizeof bytes - used < MostDigits)
            flush();
        used = std::size_t(std::to_chars(bytes + used, bytes + sizeof bytes, number).ptr - bytes);
    }
    // The string with everything put so far, for a writer that appends to it directly.
    std::string& flushed() {
        flush();
        return out;
    }

private:
    // A piece that does not fit what is left of the array.
    [[gnu::noinline]] void putAfterFlush(std::string_view text) {
        flush();
        if (text.size() > sizeof bytes)
            out += text;
        else
            put(text);
    }
    void flush() {
        out.append(bytes, used);
        used = 0;
    }
    std::string& out;
    std::size_t used = 0;
    char bytes[1024];
};
