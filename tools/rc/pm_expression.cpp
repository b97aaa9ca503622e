/*
 * Evaluates constant expressions directly from the script's tokens, without building a tree.
 * pmExpression and pmStyle both rest on the recursive term, and pmNumber adds a range check to
 * pmExpression. Errors are recorded in the Script, so a caller that gets false only has to pass it
 * on.
 */
#include "pm_names.h"

#include <string>

namespace {
constexpr int MaxNesting = 32;

bool term(Script& script, std::int64_t& value, int depth) {
    if (depth > MaxNesting)
        return script.fail("expression nested too deeply");
    const Token& t = script.peek();
    if (t.kind == TokenKind::Number) {
        value = script.next().value;
        return true;
    }
    if (t.kind == TokenKind::Word) {
        std::optional<std::int64_t> known = pmNameValue(t.text);
        if (!known)
            return script.fail("unknown name " + t.text);
        script.next();
        value = *known;
        return true;
    }
    if (script.accept("(")) {
        std::int64_t inner = 0;
        bool ok = term(script, inner, depth + 1);
        // The operators have equal rank and apply from left to right: (1 | 1 + 1) is 2 here, where
        // C would give 3.
        while (
            ok &&
            (script.peek().text == "|" || script.peek().text == "+" || script.peek().text == "-") &&
            script.peek().kind == TokenKind::Symbol) {
            std::string op = script.next().text;
            std::int64_t right = 0;
            ok = term(script, right, depth + 1);
            inner = op == "|" ? (inner | right) : op == "+" ? inner + right : inner - right;
        }
        value = inner;
        return ok && script.expect(")");
    }
    if (script.accept("~")) {
        bool ok = term(script, value, depth + 1);
        // Complements all 64 bits, so ~0 is -1: pmNumber refuses that for a range starting at 0,
        // while the cast in pmStyle keeps the low 32 bits, 0xFFFFFFFF.
        value = ~value;
        return ok;
    }
    if (script.accept("-")) {
        bool ok = term(script, value, depth + 1);
        value = -value;
        return ok;
    }
    return script.fail("expected a number or a name");
}

bool isOperator(Script& script) {
    const Token& t = script.peek();
    return t.kind == TokenKind::Symbol && (t.text == "|" || t.text == "+" || t.text == "-");
}
} // namespace

// Looks at the next token without consuming it. An unknown word gives false, so the caller can
// still read it as something else.
bool startsExpression(Script& script) {
    const Token& t = script.peek();
    if (t.kind == TokenKind::Number)
        return true;
    if (t.kind == TokenKind::Word)
        return t.text == "NOT" || pmNameValue(t.text).has_value();
    return t.kind == TokenKind::Symbol && (t.text == "(" || t.text == "~" || t.text == "-");
}

bool pmExpression(Script& script, std::int64_t& value) {
    if (!term(script, value, 0))
        return false;
    while (isOperator(script)) {
        std::string op = script.next().text;
        std::int64_t right = 0;
        if (!term(script, right, 0))
            return false;
        value = op == "|" ? (value | right) : op == "+" ? value + right : value - right;
    }
    return true;
}

bool pmNumber(Script& script, std::int64_t& value, std::int64_t min, std::int64_t max,
              std::string_view what) {
    // Taken before parsing, because afterwards the next token may already be on a later line.
    SourceLocation where = script.peek().where;
    if (!pmExpression(script, value))
        return false;
    if (value < min || value > max)
        return script.fail(where, std::string(what) + " out of range");
    return true;
}

// Only "|" joins the terms here; "+" and "-" need parentheses. For defaults of 5, "NOT 1 | 2" sets
// 2 and clears 1, and applyTo gives (5 & ~1) | 2 = 6.
bool pmStyle(Script& script, StyleValue& style) {
    style = {};
    do {
        bool negate = script.accept("NOT");
        std::int64_t value = 0;
        if (!term(script, value, 0))
            return false;
        if (negate)
            style.clear |= static_cast<std::uint32_t>(value);
        else
            style.set |= static_cast<std::uint32_t>(value);
    } while (script.accept("|"));
    return true;
}
