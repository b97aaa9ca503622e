/*
 * Turns the lines of a help source into the panels and blocks of a help library. Both public
 * functions go through parse, which feeds a SourceParser line by line; classify names each line's
 * kind, and the parser gathers raw text until something closes the open block. Only then does
 * finishBlock read the inline markup and append the block to the last panel. Links are noted on
 * the way and checked by finish, which has to run after the last line. The first error is kept,
 * and it stops the reading.
 */
#include "help_source.h"

#include "help_inline.h"
#include "help_lines.h"

#include <cctype>
#include <charconv>
#include <map>

namespace {

enum class LineKind { blank, comment, directive, heading, subheading, bullet, number, row, text };

struct Classified {
    LineKind kind;
    std::string_view content; // after the line's mark, blanks trimmed
};

// Gives a view into the caller's characters, not a copy, so the text passed in must outlive the
// result.
std::string_view trim(std::string_view s) {
    std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The mark counts only when a blank or the end of the line follows: "* item" and a bare "*" match,
// while "*word*" does not and stays running text.
bool startsWithMark(std::string_view s, std::string_view mark) {
    return s.substr(0, mark.size()) == mark &&
           (s.size() == mark.size() || s[mark.size()] == ' ' || s[mark.size()] == '\t');
}

// "12. item": the length of "12." when the line starts a numbered item, else 0.
std::size_t numberMark(std::string_view s) {
    std::size_t digits = 0;
    while (digits < s.size() && std::isdigit(static_cast<unsigned char>(s[digits])))
        ++digits;
    // For "12. item" digits is 2 and the result 3, so the caller cuts off "12.". In "12.5 mm" the
    // point is followed by a digit, so the result is 0 and the line is plain text.
    return digits > 0 && startsWithMark(s.substr(digits), ".") ? digits + 1 : 0;
}

Classified classify(std::string_view line) {
    std::string_view s = trim(line);
    if (s.empty())
        return {LineKind::blank, s};
    if (s.substr(0, 2) == "//")
        return {LineKind::comment, s};
    // "\12. item" becomes the text "12. item", but "\* item" keeps its backslash for the inline
    // parser. Returning here is what keeps the mark after the backslash from being tested.
    if (s[0] == '\\') // never special; a backslash before a digit goes (inline escapes do the rest)
        return {LineKind::text,
                s.size() > 1 && std::isdigit(static_cast<unsigned char>(s[1])) ? s.substr(1) : s};
    if (s[0] == '@')
        return {LineKind::directive, s.substr(1)};
    if (startsWithMark(s, "=="))
        return {LineKind::subheading, trim(s.substr(2))};
    if (startsWithMark(s, "="))
        return {LineKind::heading, trim(s.substr(1))};
    if (startsWithMark(s, "*"))
        return {LineKind::bullet, trim(s.substr(1))};
    if (std::size_t mark = numberMark(s))
        return {LineKind::number, trim(s.substr(mark))};
    // Unlike the marks above, the bar needs no blank after it. It stays in the content because
    // cellsOf starts at the second character.
    if (s[0] == '|')
        return {LineKind::row, s};
    return {LineKind::text, s};
}

// The cells of a table row: split at every "|" that no backslash takes literally; the bar
// that ends the row is optional.
std::vector<std::string> cellsOf(std::string_view row) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '\\' && i + 1 < row.size()) {
            // Both characters are copied, so the inline parser still sees the escape: "| a | b \|
            // c |" gives the cells "a" and "b \| c". A backslash at the very end of the row has no
            // partner and is copied as it is.
            cell += row.substr(i, 2);
            ++i;
        } else if (row[i] == '|') {
            cells.emplace_back(trim(cell));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    // What follows the last bar is a cell only if it holds text. "| a | b" and "| a | b |" both
    // give two cells, and "| a | |" also gives two, the second one empty. A lone "|" gives none,
    // which row refuses.
    if (!trim(cell).empty())
        cells.emplace_back(trim(cell));
    return cells;
}

// A row such as "|---|:--:|" that only underlines the header.
bool isRule(const std::vector<std::string>& cells) {
    for (const std::string& cell : cells) {
        if (cell.empty() || cell.find_first_not_of("-:") != std::string::npos)
            return false;
    }
    return !cells.empty();
}

constexpr std::size_t MaxCount = 0xFFFF; // counts and text lengths are stored as 16-bit words

// One paragraph, heading, list item or table cell before its markup is read. The location is that
// of its first line, even when later lines are joined to it.
struct PendingText {
    std::string text;
    SourceLocation where;
};

// While a block is open, its raw texts are in pending, or in pendingRows for a table, and the one
// in use has at least one entry; finishBlock relies on this when it calls front(). The result is
// held by reference and must outlive the parser.
class SourceParser {
public:
    explicit SourceParser(HelpSourceResult& result) : result(result) {}

    void line(const HelpLine& line) {
        Classified c = classify(line.text);
        // A comment does not close a block, so a paragraph goes on across it; a blank line would
        // end it.
        if (c.kind == LineKind::comment)
            return;
        // Directives come before the check for a panel, since @panel is what creates the first
        // one.
        if (c.kind == LineKind::directive)
            return directive(c.content, line.where);
        // From here on a panel exists, which finishBlock needs when it appends to panels().back().
        if (panels().empty() && c.kind != LineKind::blank)
            return fail(line.where, "text before the first @panel");
        switch (c.kind) {
        case LineKind::blank:
            return finishBlock();
        case LineKind::heading:
        case LineKind::subheading:
            finishBlock();
            open(c.kind == LineKind::heading ? HelpBlockKind::heading : HelpBlockKind::subheading,
                 c.content, line.where);
            // A heading is closed at once, so text on the next line begins a paragraph instead of
            // joining the heading.
            return finishBlock();
        case LineKind::bullet:
            return item(HelpBlockKind::bullets, c.content, line.where);
        case LineKind::number:
            return item(HelpBlockKind::numbered, c.content, line.where);
        case LineKind::row:
            return row(c.content, line.where);
        default:
            return text(c.content, line.where);
        }
    }

    void finish(const std::string& topFile) {
        // No @panel line follows the last panel, so it is closed here. This also reads its last
        // block, whose links must be known before the loop below.
        finishPanel();
        if (ok() && panels().empty())
            fail({topFile, 1}, "the help source has no @panel");
        // Links can point forward to panels defined later, so they can be checked only when all
        // ids are known.
        for (const auto& [target, where] : links) {
            if (ok() && !ids.count(target))
                fail(where, "link to panel " + std::to_string(target) + ", which does not exist");
        }
    }

    bool ok() const { return result.error.empty(); }

private:
    HelpSourceResult& result;
    // The location of each id's @panel line, for the message about an id used twice.
    std::map<USHORT, SourceLocation> ids;
    std::vector<std::pair<USHORT, SourceLocation>> links;
    // Level of the last panel that has one; 0 until then. Panels marked "-" do not change it.
    UCHAR lastLevel = 0;
    bool blockOpen = false;
    HelpBlockKind blockKind = HelpBlockKind::paragraph;
    std::vector<PendingText> pending;                  // texts of the open block
    std::vector<std::vector<PendingText>> pendingRows; // rows of an open table

    std::vector<HelpPanel>& panels() { return result.library.panels; }

    // Keeps only the first reason. Callers may therefore carry on after a failure, as runsOf and
    // finishBlock do, without hiding the cause.
    void fail(const SourceLocation& where, const std::string& reason) {
        if (ok())
            result.error = where.file + ":" + std::to_string(where.line) + ": " + reason;
    }

    void directive(std::string_view content, const SourceLocation& where) {
        if (!startsWithMark(content, "panel"))
            return fail(where, "unknown directive @" +
                                   std::string(content.substr(0, content.find(' '))) +
                                   " (there are @panel and @include)");
        // The previous panel must be closed before the new one is added, or its last block would
        // land in the new panel.
        finishPanel();
        startPanel(trim(content.substr(5)), where);
    }

    // "ID LEVEL TITLE" of an @panel line.
    void startPanel(std::string_view rest, const SourceLocation& where) {
        const char* form = "@panel needs an id, a contents level (1 to 6, or -) and a title";
        // "12 2 Saving files" splits into id 12, level 2 and the title "Saving files". When a part
        // is missing, the later views come out empty and the form message is given.
        std::size_t idEnd = rest.find_first_of(" \t");
        std::string_view idText = rest.substr(0, idEnd);
        std::string_view afterId = trim(rest.substr(idText.size()));
        std::size_t levelEnd = afterId.find_first_of(" \t");
        std::string_view levelText = afterId.substr(0, levelEnd);
        std::string_view title = trim(afterId.substr(levelText.size()));
        unsigned id = 0, level = 0;
        auto [idStop, idError] = std::from_chars(idText.begin(), idText.end(), id);
        // The stop position must be the end of the text, which refuses "12a". A number too large
        // for unsigned also fails here, with the form message; 70000 converts and gets the range
        // message below.
        if (idText.empty() || levelText.empty() || title.empty() || idError != std::errc() ||
            idStop != idText.end())
            return fail(where, form);
        if (id == 0 || id > 0xFFFF)
            return fail(where, "panel id out of range (1 to 65535)");
        // "-" leaves the level at 0, the value for a panel outside the contents.
        if (levelText != "-") {
            auto [stop, error] = std::from_chars(levelText.begin(), levelText.end(), level);
            if (error != std::errc() || stop != levelText.end() || level == 0 ||
                level > MaxHelpLevel)
                return fail(where, "contents level out of range (1 to 6, or -)");
        }
        if (!helpLevelFits(static_cast<UCHAR>(level), lastLevel))
            return fail(where, lastLevel == 0
                                   ? "the first panel of the contents must have level 1"
                                   : "a level " + std::to_string(level) + " panel after a level " +
                                         std::to_string(lastLevel) +
                                         " one: the contents skip a level");
        if (title.size() > MaxCount)
            return fail(where, "the title is too long");
        // emplace does not replace an existing entry, so on a repeated id first still points to
        // the earlier panel's location.
        auto [first, added] = ids.emplace(static_cast<USHORT>(id), where);
        if (!added)
            return fail(where, "panel " + std::to_string(id) + " twice (first at " +
                                   first->second.file + ":" + std::to_string(first->second.line) +
                                   ")");
        // With the levels 1, "-", 2 the last panel is measured against the 1, not against the
        // panel between them.
        if (level != 0)
            lastLevel = static_cast<UCHAR>(level);
        panels().push_back(
            {static_cast<USHORT>(id), static_cast<UCHAR>(level), std::string(title), {}});
        // Grows in step with the panels, so the same index, or back(), names the same panel in
        // both lists.
        result.panelAt.push_back(where);
    }

    void open(HelpBlockKind kind, std::string_view first, const SourceLocation& where) {
        blockOpen = true;
        blockKind = kind;
        pending.assign(1, {std::string(first), where});
    }

    void item(HelpBlockKind kind, std::string_view content, const SourceLocation& where) {
        if (content.empty())
            return fail(where, "a list item without text");
        // Another item of the same kind joins the open list. A blank line, or an item of the other
        // kind, closes it first, and the next item starts a new block.
        if (blockOpen && blockKind == kind) {
            pending.push_back({std::string(content), where});
            return;
        }
        finishBlock();
        open(kind, content, where);
    }

    // The lines are joined before the inline parser runs, so it sees a paragraph or item as one
    // text, whatever its line breaks. After a table the line starts a new paragraph.
    void text(std::string_view content, const SourceLocation& where) {
        bool continues = blockOpen && (blockKind == HelpBlockKind::paragraph ||
                                       blockKind == HelpBlockKind::bullets ||
                                       blockKind == HelpBlockKind::numbered);
        if (continues) {
            pending.back().text += ' ';
            pending.back().text += content;
            return;
        }
        finishBlock();
        open(HelpBlockKind::paragraph, content, where);
    }

    void row(std::string_view content, const SourceLocation& where) {
        std::vector<std::string> cells = cellsOf(content);
        if (cells.empty())
            return fail(where, "a table row without cells");
        if (!blockOpen || blockKind != HelpBlockKind::table) {
            finishBlock();
            blockOpen = true;
            blockKind = HelpBlockKind::table;
            pending.clear();
            pendingRows.clear();
        }
        // Tested before the cell count, so the rule need not have as many cells as the header. As
        // a first row, or after a second row of data, such a line is kept as an ordinary row.
        if (pendingRows.size() == 1 && isRule(cells))
            return;
        if (!pendingRows.empty() && cells.size() != pendingRows.front().size())
            return fail(where, "a table row of " + std::to_string(cells.size()) +
                                   " cells; the table's first row has " +
                                   std::to_string(pendingRows.front().size()));
        std::vector<PendingText> texts;
        for (std::string& cell : cells)
            texts.push_back({std::move(cell), where});
        pendingRows.push_back(std::move(texts));
    }

    // Reads the markup of one text and notes its links for finish. Errors carry the location of
    // the text's first line, even if the cause is on a continuation line.
    HelpText runsOf(const PendingText& pendingText) {
        HelpText runs;
        std::vector<USHORT> targets;
        std::string reason;
        if (!parseHelpInline(pendingText.text, runs, targets, reason))
            fail(pendingText.where, reason);
        for (USHORT target : targets)
            links.emplace_back(target, pendingText.where);
        for (const HelpRun& run : runs) {
            if (run.text.size() > MaxCount)
                fail(pendingText.where, "the text is too long");
        }
        if (runs.size() > MaxCount)
            fail(pendingText.where, "the text is too long");
        return runs;
    }

    // Does nothing when no block is open, so callers can use it before starting anything new.
    void finishBlock() {
        if (!blockOpen)
            return;
        blockOpen = false;
        HelpBlock block{blockKind, {}, 0};
        if (blockKind == HelpBlockKind::table) {
            // The cells are stored in one list, row after row: with 2 columns, the second cell of
            // the third row is item 2 * 2 + 1 = 5. This works because row accepts only rows as
            // wide as the first.
            block.columns = static_cast<USHORT>(pendingRows.front().size());
            for (const std::vector<PendingText>& cells : pendingRows) {
                for (const PendingText& cell : cells)
                    block.items.push_back(runsOf(cell));
            }
        } else {
            for (const PendingText& item : pending)
                block.items.push_back(runsOf(item));
            if (blockKind != HelpBlockKind::bullets && blockKind != HelpBlockKind::numbered &&
                block.items.front().empty())
                fail(pending.front().where, "a heading without text");
        }
        // A table leaves pending empty, so its error is given at the start of the panel.
        if (block.items.size() > MaxCount || block.columns > MaxCount)
            fail(pending.empty() ? result.panelAt.back() : pending.front().where,
                 "the block is too long");
        pending.clear();
        pendingRows.clear();
        if (ok())
            panels().back().blocks.push_back(std::move(block));
    }

    // Called for each @panel line and at the end; before the first panel there is nothing to
    // close. A panel without blocks is refused here.
    void finishPanel() {
        finishBlock();
        if (!ok() || panels().empty())
            return;
        const HelpPanel& panel = panels().back();
        if (panel.blocks.empty())
            fail(result.panelAt.back(), "panel " + std::to_string(panel.id) + " has no text");
        else if (panel.blocks.size() > MaxCount)
            fail(result.panelAt.back(), "panel " + std::to_string(panel.id) + " is too long");
    }
};

HelpSourceResult parse(HelpLines lines) {
    HelpSourceResult result;
    // Moved before the error check, so the caller gets the list of files even when reading failed.
    result.files = std::move(lines.files);
    result.error = std::move(lines.error);
    if (!result.error.empty())
        return result;
    SourceParser parser(result);
    for (const HelpLine& line : lines.lines) {
        if (!parser.ok())
            break;
        parser.line(line);
    }
    if (parser.ok())
        parser.finish(result.files.front());
    result.ok = parser.ok();
    // A partly built library is not handed out; the error, the files and the panel locations stay.
    if (!result.ok)
        result.library = {};
    return result;
}

} // namespace

HelpSourceResult readHelpSource(const std::string& path) {
    return parse(readHelpLines(path));
}

HelpSourceResult readHelpSourceText(const std::string& name, const std::string& text) {
    return parse(readHelpText(name, text));
}
