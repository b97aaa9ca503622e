/*
 * Splits help text into plain, strong, code and link runs in one pass from left to right. parse
 * sends each opening mark to its own method and gathers other characters in a string, which flush
 * turns into a run first, so that runs keep the order of the text. The methods share the position
 * `at`, and setting `error` ends the loop; runs and links found before an error stay with the
 * caller.
 */
#include "help_inline.h"

#include <cctype>
#include <charconv>

namespace {

bool isPunctuation(char c) {
    // The cast is needed because ispunct is undefined for negative values, which bytes from 128 up
    // have where char is signed.
    return std::ispunct(static_cast<unsigned char>(c)) != 0;
}

class InlineParser {
public:
    InlineParser(std::string_view text, HelpText& runs, std::vector<USHORT>& links)
        : text(text), runs(runs), links(links) {}

    bool parse(std::string& reason) {
        std::string plain;
        while (at < text.size() && error.empty()) {
            if (text.compare(at, 2, "**") == 0) {
                flush(plain);
                strong();
            } else if (text[at] == '`') {
                flush(plain);
                code();
            } else if (text[at] == '[') {
                flush(plain);
                link();
            } else {
                // An escape is consumed here with its backslash, so the marks in \*\* never reach
                // the tests above and come out as two plain asterisks.
                plain += literal();
            }
        }
        flush(plain);
        reason = error;
        return error.empty();
    }

private:
    std::string_view text;
    HelpText& runs;
    std::vector<USHORT>& links;
    std::size_t at = 0;
    std::string error;

    void flush(std::string& plain) {
        if (!plain.empty())
            runs.push_back({HelpRunKind::text, std::move(plain), 0});
        // parse goes on filling this string, and a moved-from string has no specified content.
        plain.clear();
    }

    // One character of text, or the one an escape takes literally.
    char literal() {
        // \* gives "*", but in \n the backslash stays because n is no punctuation. A backslash at
        // the very end also stands for itself.
        if (text[at] == '\\' && at + 1 < text.size() && isPunctuation(text[at + 1])) {
            at += 2;
            return text[at - 1];
        }
        return text[at++];
    }

    // The text up to the closing mark (escapes taken), past which `at` then stands.
    bool upTo(std::string_view mark, std::string& inside) {
        while (at < text.size() && text.compare(at, mark.size(), mark) != 0)
            inside += literal();
        if (at >= text.size())
            return false;
        at += mark.size();
        return true;
    }

    void strong() {
        at += 2;
        std::string inside;
        if (!upTo("**", inside))
            error = "** without its closing **";
        else if (inside.empty())
            error = "**** holds no text";
        else
            runs.push_back({HelpRunKind::strong, inside, 0});
    }

    void code() {
        // Searches directly instead of calling upTo, so a backslash inside code stays as typed and
        // cannot escape the closing mark.
        std::size_t close = text.find('`', at + 1);
        if (close == std::string_view::npos)
            error = "` without its closing `";
        else if (close == at + 1)
            error = "`` holds no text";
        else
            runs.push_back(
                {HelpRunKind::code, std::string(text.substr(at + 1, close - at - 1)), 0});
        at = close == std::string_view::npos ? text.size() : close + 1;
    }

    void link() {
        ++at;
        std::string inside;
        const char* form = "a link is [text](panel id); write \\[ for a bracket";
        // For [Keys](1100) this leaves "Keys" in inside and `at` on the first digit.
        if (!upTo("](", inside) || inside.empty()) {
            error = form;
            return;
        }
        std::size_t close = text.find(')', at);
        unsigned value = 0;
        const char* first = text.data() + at;
        // Without a ")" the range is empty, so from_chars fails instead of reading on into later
        // text.
        const char* last = close == std::string_view::npos ? first : text.data() + close;
        auto [end, failure] = std::from_chars(first, last, value);
        // The whole range must be a number from 1 to 65535: "12a" stops before last, and 0 and
        // 65536 are out of range.
        if (close == std::string_view::npos || failure != std::errc() || end != last ||
            value == 0 || value > 0xFFFF) {
            error = form;
            return;
        }
        at = close + 1;
        runs.push_back({HelpRunKind::link, inside, static_cast<USHORT>(value)});
        links.push_back(static_cast<USHORT>(value));
    }
};

} // namespace

bool parseHelpInline(std::string_view text, HelpText& runs, std::vector<USHORT>& links,
                     std::string& reason) {
    return InlineParser(text, runs, links).parse(reason);
}
