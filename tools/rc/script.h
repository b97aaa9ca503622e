// The token stream of a resource script, as statement parsers read it.
//
// The script handles, before any parser sees a token:
//   - comments: // to the end of the line and /* ... */
//   - `#include "file.rc"` (at the start of a line), resolved against the directory of the
//     including file; a file that includes itself (directly or not) is refused
//   - `#define NAME value`, where value is an expression or a string literal; afterwards every
//     word NAME is replaced by that value
// Tokens are words ([A-Za-z_][A-Za-z0-9_]*), numbers (decimal or 0x hexadecimal, an L suffix
// is ignored), string literals with C escapes (decoded), and single-character symbols.
//
// Errors: the first failure is kept as "file:line: reason"; afterwards every token is End, so
// parsers unwind by returning false. Every reading helper returns false on failure.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SourceLocation {
    std::string file;
    int line = 0;
};

enum class TokenKind { End, Word, Number, String, Symbol };

struct Token {
    TokenKind kind = TokenKind::End;
    // Word: the name; Symbol: the character; String: the decoded bytes; Number: its spelling.
    std::string text;
    // Number: the value.
    std::int64_t value = 0;
    SourceLocation where;
};

class Script {
public:
    Script();
    ~Script();

    // Starts reading the script file at path. False (and the error set) when it cannot be read.
    bool open(const std::string& path);
    // Starts reading a script held in memory; name is used in messages and to resolve includes.
    void openText(const std::string& name, std::string text, int firstLine = 1);

    // The next token, without consuming it.
    const Token& peek();
    // Consumes and returns the next token.
    Token next();
    // True when the whole script (with its includes) has been read, or after a failure.
    bool atEnd() { return peek().kind == TokenKind::End; }

    // Consumes the next token when it is the word or symbol `text` (case-sensitive).
    bool accept(std::string_view text);
    // Like accept; otherwise fails with "expected TEXT".
    bool expect(std::string_view text);
    // "{" or BEGIN opens a block, "}" or END closes it.
    bool openBlock();
    bool acceptBlockEnd();

    // An expression: terms joined by "|", "+" and "-", where a term is a number, a defined
    // name, "-" term, "~" term, or "(" expression ")". Fails on anything else.
    bool expression(std::int64_t& value);
    // An expression whose value lies in [min, max]; otherwise fails with "WHAT out of range".
    bool number(std::int64_t& value, std::int64_t min, std::int64_t max, std::string_view what);
    // One or more adjacent string literals, concatenated.
    bool string(std::string& bytes);
    // A string that the person reads (a string table entry, a title, a control or menu text):
    // it must be UTF-8, the character set of every text of a resource library.
    bool text(std::string& bytes);
    // A word (keyword or name) into name.
    bool word(std::string& name);
    // An optional "," after an item.
    void skipComma() { accept(","); }

    // Records a failure at a location (the first one wins) and returns false.
    bool fail(const SourceLocation& where, const std::string& reason);
    // Records a failure at the next token.
    bool fail(const std::string& reason);
    bool failed() const { return !errorText.empty(); }
    // "file:line: reason" of the first failure, or empty.
    const std::string& error() const { return errorText; }
    // The reason alone of the first failure, or empty.
    const std::string& reason() const { return errorReason; }

    // Every file read so far, the top script first (for dependency files).
    const std::vector<std::string>& files() const { return filesRead; }

private:
    struct Source;
    Token lex();
    bool lexDirective(Source& source);
    bool lexString(Source& source, Token& token);
    void lexNumber(Source& source, Token& token);
    bool skipBlank(Source& source);
    bool include(const std::string& name, const SourceLocation& where);
    bool define(const std::string& name, const std::string& value, const SourceLocation& where);
    bool term(std::int64_t& value);
    bool nestedTerm(std::int64_t& value);

    std::vector<std::unique_ptr<Source>> sources;
    std::map<std::string, Token> defines;
    std::vector<std::string> filesRead;
    Token lookahead;
    bool haveLookahead = false;
    int expressionDepth = 0;
    std::string errorText;
    std::string errorReason;
    // Where the most recently finished file ended, for failures at the end of the script.
    SourceLocation lastWhere;
};
