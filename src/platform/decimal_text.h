// Decimal numbers written as text, one reader for each kind the program meets: a bare run of
// digits (a display number, a resource id "#12", a point size) and a signed number with blanks
// before it (a profile value, the text of a spin button).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The number that text spells with decimal digits alone; nothing for an empty text, for any
// other character (blanks and signs included), or for a value above maximum.
constexpr std::optional<std::uint32_t> parseDigits(std::string_view text,
                                                   std::uint32_t maximum = UINT32_MAX) {
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
        if (value > maximum)
            return std::nullopt;
    }
    return std::uint32_t(value);
}

// A signed decimal at the start of a text.
struct DecimalPrefix {
    std::int64_t value = 0; // within -2^32 .. 2^32: larger magnitudes stay at the bound
    std::size_t length = 0; // characters read, blanks and sign included; 0: no number there
};

// Reads blanks (spaces and tabs), an optional "+" or "-" and at least one decimal digit from
// the start of text, and stops at the first character after the digits. Without a digit the
// result has length 0 and value 0.
constexpr DecimalPrefix readDecimal(std::string_view text) {
    constexpr std::int64_t Bound = std::int64_t(1) << 32;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    std::size_t digits = i;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > Bound)
            magnitude = Bound;
    }
    if (i == digits)
        return {};
    return {negative ? -magnitude : magnitude, i};
}
