// Expressions over the platform's names (WS_VISIBLE, BS_DEFAULT, VK_F1, DID_OK ...) for the
// DIALOG, MENU, ACCELTABLE, POINTER and BITMAP statements. A term is a number (names made
// with #define arrive as numbers), a platform name, "(" expression ")", "~" term or "-" term;
// terms are joined by "|", "+" and "-".
#pragma once

#include "script.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The value of a platform name, or none.
std::optional<std::int64_t> pmNameValue(std::string_view name);

// An expression as above; fails on an unknown name.
bool pmExpression(Script& script, std::int64_t& value);
// An expression whose value lies in [min, max]; otherwise fails with "WHAT out of range".
bool pmNumber(Script& script, std::int64_t& value, std::int64_t min, std::int64_t max,
              std::string_view what);

// A style: an expression whose terms may also be "NOT term", which clears those bits from
// the statement's default style instead of setting them.
struct StyleValue {
    std::uint32_t set = 0;
    std::uint32_t clear = 0;
    std::uint32_t applyTo(std::uint32_t defaults) const { return (defaults & ~clear) | set; }
};
bool pmStyle(Script& script, StyleValue& style);

// True when the next token starts an expression (so an optional one follows).
bool startsExpression(Script& script);
