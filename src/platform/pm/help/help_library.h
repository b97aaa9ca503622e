// A help library: the panels a help viewer shows, and their file form ("english.hlp").
//
// A panel has a resource id (what the help table and HM_DISPLAY_HELP name), a title, a place in
// the contents tree and its text as blocks (headings, paragraphs, lists, tables) of runs (plain,
// strong, code, links to other panels). Texts are UTF-8. The file form is written by the help
// compiler (tools/rc/help) and read back by decodeHelpLibrary, which checks the file whole.
#pragma once

#include "platform/os2types.h"
#include "platform/pm/templates.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class HelpRunKind : UCHAR {
    text = 0,   // plain text
    strong = 1, // stressed text
    code = 2,   // text as typed: keys, file names, template codes
    link = 3,   // text that leads to the panel `target`
};

struct HelpRun {
    HelpRunKind kind = HelpRunKind::text;
    std::string text;  // never empty
    USHORT target = 0; // links only
    bool operator==(const HelpRun&) const = default;
};

// A piece of running text: its runs in order.
using HelpText = std::vector<HelpRun>;

enum class HelpBlockKind : UCHAR {
    heading = 0,    // one text
    subheading = 1, // one text
    paragraph = 2,  // one text
    bullets = 3,    // one text per item
    numbered = 4,   // one text per item, numbered from 1
    table = 5,      // `columns` texts per row, row by row; the first row is the header. A
                    // cell may be empty; every other text has at least one run.
};

struct HelpBlock {
    HelpBlockKind kind = HelpBlockKind::paragraph;
    std::vector<HelpText> items;
    USHORT columns = 0; // tables only
    bool operator==(const HelpBlock&) const = default;
};

// Deepest level of the contents tree.
constexpr UCHAR MaxHelpLevel = 6;

struct HelpPanel {
    USHORT id = 0;   // 1..65535, unique in the library
    UCHAR level = 0; // 1..MaxHelpLevel: depth in the contents; 0: not in the contents
    std::string title;
    std::vector<HelpBlock> blocks;
    bool operator==(const HelpPanel&) const = default;
};

struct HelpLibrary {
    // In contents order: a panel of level n is a child of the nearest panel before it of
    // level n - 1; panels of level 0 stand outside the tree (index, links and search reach them).
    std::vector<HelpPanel> panels;

    // The panel with that id, or nullptr.
    const HelpPanel* find(USHORT id) const;
    // For each panel, the index of its parent in the contents, or -1 (top level, or not in
    // the contents).
    std::vector<int> contentsParents() const;
    bool operator==(const HelpLibrary&) const = default;
};

// The panel's words as plain text: the title, then every text of its blocks, each on a line
// of its own (for searching).
std::string helpPanelText(const HelpPanel& panel);

// Whether a panel's level may follow the contents panels before it: level 0 always; otherwise
// a level of at most one deeper than the last contents panel (the first one must be level 1).
// lastLevel is the level of the last panel in the contents so far, 0 when there is none.
bool helpLevelFits(UCHAR level, UCHAR lastLevel);

// Largest help library file the loader takes; anything bigger is taken for a damaged file.
constexpr std::size_t MaxHelpLibrarySize = 16 * 1024 * 1024;

// The file form of a library. Every number is little-endian:
//   header     16 bytes: magic "TARVOHLP", version u16 (1), reserved u16 (0), panel count u32
//   directory  one entry of 12 bytes per panel, in contents order: id u16, level u8,
//              reserved u8 (0), offset u32 (from the start of the file), length u32
//   panels     each panel's record: title, block count u16, blocks; a block is kind u8,
//              columns u16, item count u16, its texts; a text is run count u16, runs; a run is
//              kind u8, text (length u16, bytes), and for a link its target u16
Bytes encodeHelpLibrary(const HelpLibrary& library);
// The library of a file, or nothing when anything is wrong: the size, magic, version, a
// directory or record that leaves the file, a record with bytes left over or missing, an id
// of 0 or twice, a level out of order, an unknown kind, an empty run, text (but a table cell),
// list or table, a table whose items do not fill its rows, a link to a panel the library does
// not have.
std::optional<HelpLibrary> decodeHelpLibrary(ByteSpan file);
