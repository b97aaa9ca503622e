/*
 * Turns script text into tokens and offers the statement parsers small reading steps over them.
 * Open files form a stack: lex reads from the top one, an #include pushes another, and a finished
 * one is popped so that reading resumes in the file below. Directives are carried out inside lex
 * and defined names are replaced there, so parsers see neither. One token of lookahead sits
 * between lex and the parsers. The first failure empties the stack and leaves End as the
 * lookahead, which makes parsers run out of input and return.
 */
#include "script.h"

#include "platform/codepage/utf8.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Deeper nesting than this is taken for a runaway include chain.
constexpr std::size_t MaxIncludeDepth = 64;
// Values beyond this are refused so that sums of ids can never overflow.
constexpr std::int64_t MaxMagnitude = std::int64_t(1) << 40;
// Deeper nesting of parentheses and signs than this is refused, so the parser's recursion ends.
constexpr int MaxExpressionDepth = 100;

// The cast matters: the ctype functions are undefined for negative values, which bytes from 0x80
// up have where char is signed.
bool isWordStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool readWholeFile(const std::string& path, std::string& text, std::string& reason) {
    std::error_code error;
    // Checked before opening because on some platforms a directory can be opened as a stream and
    // only fails when read. The exists test then gives a missing file the same wording whatever
    // the system reported.
    if (!std::filesystem::is_regular_file(path, error)) {
        reason = error ? error.message() : "not a regular file";
        if (!std::filesystem::exists(path, error))
            reason = "no such file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno);
        return false;
    }
    std::ostringstream bytes;
    // For an empty file this sets the failbit of `bytes`, but str() still returns an empty text,
    // so an empty file counts as read.
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

} // namespace

// One open file or directive argument. atLineStart stays true until the first token of a line is
// read, which is what tells a directive from a stray "#". Past the end, at() gives NUL, so looking
// ahead needs no bounds check.
struct Script::Source {
    std::string path;
    std::string text;
    std::size_t pos = 0;
    int line = 1;
    bool atLineStart = true;

    bool done() const { return pos >= text.size(); }
    char at(std::size_t offset = 0) const {
        return pos + offset < text.size() ? text[pos + offset] : '\0';
    }
};

// Defined after Source because destroying the owned Source objects needs the complete type.
Script::Script() = default;
Script::~Script() = default;

bool Script::open(const std::string& path) {
    std::string text, reason;
    if (!readWholeFile(path, text, reason))
        return fail({path, 0}, "cannot read the script: " + reason);
    openText(path, std::move(text));
    return true;
}

// Pushes a text on top of the stack, so its tokens come before the rest of the text below.
// Directive arguments are opened in a Script of their own with firstLine set, so their locations
// match the real line.
void Script::openText(const std::string& name, std::string text, int firstLine) {
    auto source = std::make_unique<Source>();
    source->path = name;
    source->line = firstLine;
    source->text = std::move(text);
    sources.push_back(std::move(source));
    filesRead.push_back(name);
    haveLookahead = false;
}

// The result refers to the single lookahead slot, which the next lex or a failure overwrites; copy
// the token to keep it longer.
const Token& Script::peek() {
    if (!haveLookahead) {
        lookahead = lex();
        haveLookahead = true;
    }
    return lookahead;
}

Token Script::next() {
    Token token = peek();
    // End is not consumed, so reading past the end keeps returning it.
    if (token.kind != TokenKind::End)
        haveLookahead = false;
    return token;
}

bool Script::accept(std::string_view text) {
    const Token& token = peek();
    // Strings are left out, so a quoted "END" cannot close a block. The comparison is
    // case-sensitive.
    if ((token.kind == TokenKind::Word || token.kind == TokenKind::Symbol) && token.text == text) {
        next();
        return true;
    }
    return false;
}

bool Script::expect(std::string_view text) {
    if (accept(text))
        return true;
    return fail("expected " + std::string(text));
}

bool Script::openBlock() {
    if (accept("{") || accept("BEGIN"))
        return true;
    return fail("expected {");
}

bool Script::acceptBlockEnd() {
    return accept("}") || accept("END");
}

bool Script::fail(const SourceLocation& where, const std::string& reason) {
    // Only the first error is kept, since later ones usually follow from it. Clearing the stack
    // destroys the Source objects, so lexing code that holds a Source& must return without
    // touching it again; this is why locations are copied out beforehand.
    if (errorText.empty()) {
        errorText = where.file + ":" + std::to_string(where.line) + ": " + reason;
        errorReason = reason;
        sources.clear();
        lookahead = Token{};
        haveLookahead = true;
    }
    return false;
}

bool Script::fail(const std::string& reason) {
    if (failed())
        return false;
    // Peeking may itself hit a bad token. That error is then recorded first and this one is
    // dropped.
    const Token& token = peek();
    SourceLocation where = token.where;
    // An End token carries no location, so the error uses the place where the last file ran out.
    if (token.kind == TokenKind::End && where.file.empty())
        where = lastWhere;
    return fail(where, reason + (token.kind == TokenKind::End ? " before the end" : ""));
}

// Applies "|", "+" and "-" with equal rank from left to right, so 1 | 1 + 1 is 2. The size check
// follows each operator, which keeps long sums far from the 64-bit limit.
bool Script::expression(std::int64_t& value) {
    if (!term(value))
        return false;
    for (;;) {
        std::int64_t right = 0;
        if (accept("|")) {
            if (!term(right))
                return false;
            value |= right;
        } else if (accept("+")) {
            if (!term(right))
                return false;
            value += right;
        } else if (accept("-")) {
            if (!term(right))
                return false;
            value -= right;
        } else {
            break;
        }
        if (value > MaxMagnitude || value < -MaxMagnitude)
            return fail("value too large");
    }
    return true;
}

// Counts depth in a member because the recursion also passes through expression, which has no
// depth parameter. The count is restored on failure too, as nestedTerm reports errors by returning
// false.
bool Script::term(std::int64_t& value) {
    if (expressionDepth >= MaxExpressionDepth)
        return fail("expression nested too deeply");
    ++expressionDepth;
    bool ok = nestedTerm(value);
    --expressionDepth;
    return ok;
}

bool Script::nestedTerm(std::int64_t& value) {
    const Token& token = peek();
    if (token.kind == TokenKind::Number) {
        value = next().value;
        return true;
    }
    if (accept("-")) {
        // The sign takes one term only, so -2 + 3 is 1.
        if (!term(value))
            return false;
        value = -value;
        return true;
    }
    if (accept("~")) {
        if (!term(value))
            return false;
        // Masked to 32 bits, so ~0 is 0xFFFFFFFF and not -1.
        value = ~value & 0xFFFFFFFF;
        return true;
    }
    if (accept("("))
        return expression(value) && expect(")");
    // Defined names were replaced in lex, so a word that arrives here has no definition.
    if (token.kind == TokenKind::Word)
        return fail("unknown name " + token.text);
    return fail("expected a number");
}

bool Script::number(std::int64_t& value, std::int64_t min, std::int64_t max,
                    std::string_view what) {
    SourceLocation where = peek().where;
    if (!expression(value))
        return false;
    if (value < min || value > max)
        return fail(where, std::string(what) + " out of range (" + std::to_string(min) + " to " +
                               std::to_string(max) + ")");
    return true;
}

bool Script::string(std::string& bytes) {
    if (peek().kind != TokenKind::String)
        return fail("expected a string");
    bytes.clear();
    // Adjacent strings are joined, also across lines: "ab" "c" gives abc. A name defined as a
    // string can take part, because lex delivers it as a String token.
    while (peek().kind == TokenKind::String)
        bytes += next().text;
    return true;
}

// Like string, but also requires valid UTF-8. ASCII bytes are stepped over singly. A length of 0
// marks a bad sequence and must stop the loop, which would otherwise never advance. The reported
// position counts from 1 within the joined string.
bool Script::text(std::string& bytes) {
    const SourceLocation where = peek().where;
    if (!string(bytes))
        return false;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceLength(std::string_view(bytes).substr(i));
        if (length == 0)
            return fail(where, "the text is not UTF-8 (byte " + std::to_string(i + 1) +
                                   "); save the script as UTF-8");
        i += length;
    }
    return true;
}

// A name that has a #define arrives as its value, so it is refused here.
bool Script::word(std::string& name) {
    if (peek().kind != TokenKind::Word)
        return fail("expected a name");
    name = next().text;
    return true;
}

// Stops at the next significant character or at the end of the source; false means an unterminated
// comment. Newlines inside a block comment are counted but leave atLineStart alone, so a directive
// may follow a comment that began its line, but not one that came after a token.
bool Script::skipBlank(Source& source) {
    while (!source.done()) {
        char c = source.at();
        if (c == '\n') {
            ++source.line;
            source.atLineStart = true;
            ++source.pos;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++source.pos;
        } else if (c == '/' && source.at(1) == '/') {
            while (!source.done() && source.at() != '\n')
                ++source.pos;
        } else if (c == '/' && source.at(1) == '*') {
            SourceLocation start{source.path, source.line};
            source.pos += 2;
            while (!source.done() && !(source.at() == '*' && source.at(1) == '/')) {
                if (source.at() == '\n')
                    ++source.line;
                ++source.pos;
            }
            if (source.done())
                return fail(start, "unterminated comment");
            source.pos += 2;
        } else {
            return true;
        }
    }
    return true;
}

Token Script::lex() {
    while (!sources.empty()) {
        Source& source = *sources.back();
        if (!skipBlank(source))
            return Token{};
        if (source.done()) {
            // Saved before the pop, which destroys the source. Reading then goes on in the
            // including file, just after its directive.
            lastWhere = {source.path, source.line};
            sources.pop_back();
            continue;
        }
        if (source.at() == '#' && source.atLineStart) {
            if (!lexDirective(source))
                return Token{};
            // After an #include the top of the stack is the new file, so the loop has to fetch the
            // source again.
            continue;
        }
        source.atLineStart = false;
        Token token;
        token.where = {source.path, source.line};
        char c = source.at();
        if (isWordStart(c)) {
            std::size_t start = source.pos;
            while (isWordChar(source.at()))
                ++source.pos;
            token.kind = TokenKind::Word;
            token.text = source.text.substr(start, source.pos - start);
            auto defined = defines.find(token.text);
            if (defined == defines.end())
                return token;
            // The definition was evaluated when it was made and comes back as one token: with A
            // defined as 1 + 2, 5 - A is 2, not 6. It takes the location of its use, so errors
            // point there.
            Token value = defined->second;
            value.where = token.where;
            return value;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            lexNumber(source, token);
            return failed() ? Token{} : token;
        }
        if (c == '"')
            return lexString(source, token) ? token : Token{};
        ++source.pos;
        token.kind = TokenKind::Symbol;
        token.text = std::string(1, c);
        return token;
    }
    return Token{};
}

// Reads decimal or 0x digits; a leading zero does not mean octal, so 010 is ten. Reports errors
// through fail, which the caller checks with failed().
void Script::lexNumber(Source& source, Token& token) {
    std::size_t start = source.pos;
    int base = 10;
    if (source.at() == '0' && (source.at(1) == 'x' || source.at(1) == 'X')) {
        base = 16;
        source.pos += 2;
    }
    std::int64_t value = 0;
    int digits = 0;
    for (;; ++source.pos, ++digits) {
        char c = source.at();
        int digit;
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = c - '0';
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            digit = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        else
            break;
        value = value * base + digit;
        // Tested at each digit, so even a very long run of digits cannot overflow the 64-bit
        // value.
        if (value > 0xFFFFFFFF) {
            fail({source.path, source.line}, "number too large");
            return;
        }
    }
    while (source.at() == 'L' || source.at() == 'l' || source.at() == 'U' || source.at() == 'u')
        ++source.pos;
    // Refuses "0x" without digits, and a number that runs into a name, such as 12ab.
    if (digits == 0 || isWordChar(source.at())) {
        fail({source.path, source.line}, "bad number");
        return;
    }
    token.kind = TokenKind::Number;
    token.value = value;
    token.text = source.text.substr(start, source.pos - start);
}

bool Script::lexString(Source& source, Token& token) {
    token.kind = TokenKind::String;
    SourceLocation where{source.path, source.line};
    ++source.pos;
    for (;;) {
        // A string must close on its own line; adjacent strings serve for longer texts.
        if (source.done() || source.at() == '\n')
            return fail(where, "unterminated string");
        char c = source.at();
        ++source.pos;
        if (c == '"')
            return true;
        if (c != '\\') {
            token.text += c;
            continue;
        }
        char e = source.at();
        // If the text ends after the backslash, this moves one past its end. done() and at() allow
        // for that, and the NUL read as `e` is refused as an unknown escape.
        ++source.pos;
        switch (e) {
        case 'n':
            token.text += '\n';
            break;
        case 't':
            token.text += '\t';
            break;
        case 'r':
            token.text += '\r';
            break;
        case 'a':
            token.text += '\a';
            break;
        case 'b':
            token.text += '\b';
            break;
        case 'f':
            token.text += '\f';
            break;
        case 'v':
            token.text += '\v';
            break;
        case '\\':
        case '"':
        case '\'':
        case '?':
            token.text += e;
            break;
        case 'x': {
            // Takes at most two digits, unlike C, so "\x41B" is the byte 0x41 followed by B.
            int value = 0, digits = 0;
            while (digits < 2 && std::isxdigit(static_cast<unsigned char>(source.at()))) {
                char h = static_cast<char>(std::tolower(static_cast<unsigned char>(source.at())));
                value = value * 16 +
                        (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : h - 'a' + 10);
                ++source.pos;
                ++digits;
            }
            if (digits == 0)
                return fail(where, "\\x without hexadecimal digits");
            token.text += static_cast<char>(value);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                // Takes up to three octal digits: \101 is 65, while \400 would be 256 and is
                // refused.
                for (int digits = 1; digits < 3 && source.at() >= '0' && source.at() <= '7';
                     ++digits, ++source.pos)
                    value = value * 8 + (source.at() - '0');
                if (value > 255)
                    return fail(where, "octal escape out of range");
                token.text += static_cast<char>(value);
                break;
            }
            return fail(where, std::string("unknown escape \\") + (e ? std::string(1, e) : ""));
        }
    }
}

bool Script::lexDirective(Source& source) {
    SourceLocation where{source.path, source.line};
    ++source.pos;
    while (source.at() == ' ' || source.at() == '\t')
        ++source.pos;
    std::size_t start = source.pos;
    while (isWordChar(source.at()))
        ++source.pos;
    std::string directive = source.text.substr(start, source.pos - start);
    std::size_t end = source.text.find('\n', source.pos);
    if (end == std::string::npos)
        end = source.text.size();
    std::string rest = source.text.substr(source.pos, end - source.pos);
    // Moved to the end of the line before the directive acts, because an #include puts another
    // source on top and this one must later resume after it.
    source.pos = end;
    if (directive == "include") {
        // A separate Script parses the argument, so comments after the name are skipped and
        // escapes apply: a backslash in a path must be doubled. It has no definitions, so the name
        // must be written as a literal string.
        Script argument;
        argument.openText(where.file, rest, where.line);
        std::string name;
        if (!argument.string(name) || !argument.atEnd())
            return fail(where, "#include needs one quoted file name");
        return include(name, where);
    }
    if (directive == "define") {
        std::size_t n = 0;
        while (n < rest.size() && (rest[n] == ' ' || rest[n] == '\t'))
            ++n;
        std::size_t nameStart = n;
        if (n >= rest.size() || !isWordStart(rest[n]))
            return fail(where, "#define needs a name");
        while (n < rest.size() && isWordChar(rest[n]))
            ++n;
        std::string name = rest.substr(nameStart, n - nameStart);
        return define(name, rest.substr(n), where);
    }
    return fail(where, "unknown directive #" + directive);
}

// Resolves a relative name against the directory of the including file, not the working directory:
// "../b.h" in res/a.rc becomes b.h. The path is normalized as text only, without following
// symbolic links.
bool Script::include(const std::string& name, const SourceLocation& where) {
    std::filesystem::path path(name);
    if (path.is_relative())
        path = std::filesystem::path(where.file).parent_path() / path;
    std::string resolved = path.lexically_normal().string();
    if (sources.size() >= MaxIncludeDepth)
        return fail(where, "includes nested too deeply");
    // Only files still open are compared, so including a file twice in a row is allowed; its
    // definitions then repeat with equal values, which define accepts.
    for (const auto& open : sources)
        if (std::filesystem::path(open->path).lexically_normal().string() == resolved)
            return fail(where, "\"" + name + "\" includes itself");
    std::string text, reason;
    if (!readWholeFile(resolved, text, reason))
        return fail(where, "cannot include \"" + name + "\": " + reason);
    openText(resolved, std::move(text));
    return true;
}

bool Script::define(const std::string& name, const std::string& value,
                    const SourceLocation& where) {
    Script argument;
    // Earlier names can be used in the value, which is evaluated now and not at each use.
    argument.defines = defines;
    argument.openText(where.file, value, where.line);
    Token result;
    result.where = where;
    if (argument.peek().kind == TokenKind::String) {
        // The results of string and expression are ignored here because failed() below covers
        // both. An empty value fails in expression, so a #define must have one.
        result.kind = TokenKind::String;
        argument.string(result.text);
    } else {
        result.kind = TokenKind::Number;
        argument.expression(result.value);
        result.text = std::to_string(result.value);
    }
    // Refuses anything left after the value, as in "#define A 1 2".
    if (!argument.failed() && !argument.atEnd())
        argument.fail("unexpected " + argument.peek().text);
    if (argument.failed())
        return fail(where, "#define " + name + ": " + argument.reason());
    auto [old, added] = defines.emplace(name, result);
    // Numbers are compared by their decimal text, so 0x10 and 16 count as the same value, while
    // the number 1 and the string "1" differ in kind.
    if (!added && (old->second.kind != result.kind || old->second.text != result.text))
        return fail(where, name + " is defined again with another value");
    return true;
}
