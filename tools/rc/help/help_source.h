// A help source: the panels of a help library as a translator writes them.
//
// A UTF-8 text file, read line by line:
//   // comment            a line whose first characters (after blanks) are "//"
//   @include "file"       the lines of another help source, relative to this file
//   @panel ID LEVEL TITLE starts a panel: ID 1 to 65535; LEVEL 1 to 6 is its depth in the
//                         contents (a level-n panel belongs under the level n-1 panel before
//                         it), "-" keeps it out of the contents (index, links and search still
//                         reach it); TITLE is the rest of the line
// The panel's text follows, in blocks separated by blank lines:
//   = Heading             a heading (one line); "== Subheading" a smaller one
//   * item                a bulleted list: each "* " line starts an item
//   1. item               a numbered list: each "N. " line starts an item (shown numbered 1, 2 ...)
//   | cell | cell |       a table, a row per line; the first row is its header, and every row
//                         has as many cells ("|---|---|" under the header is allowed, and skipped)
//   other lines           a paragraph
// A line that follows a paragraph or list item continues it (joined with a space); a heading
// or a table ends at the next line that is not one of its own. Running text takes the markup of
// help_inline.h; a line that begins with "\" is never a heading, list, table or directive.
//
// Refused, with file, line and reason: text before the first panel, a panel id out of range or
// twice, a level out of range or deeper than the panels before it allow, a panel without text,
// markup that is not closed, a link to a panel the source does not have, a table row with
// another number of cells, a source without panels, an unknown @ directive.
#pragma once

#include "platform/pm/help/help_library.h"
#include "script.h"

#include <string>
#include <vector>

struct HelpSourceResult {
    bool ok = false;
    HelpLibrary library;            // when ok
    std::string error;              // "file:line: reason", when not ok
    std::vector<std::string> files; // every file read, the top one first
    // Where each panel was started (for messages that name a panel).
    std::vector<SourceLocation> panelAt;
};

HelpSourceResult readHelpSource(const std::string& path);
HelpSourceResult readHelpSourceText(const std::string& name, const std::string& text);
