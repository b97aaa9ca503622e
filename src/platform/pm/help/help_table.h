// Help tables: which panel the help manager shows for a window and for a control of it.
//
// A help table (resource type RT_HELPTABLE of a language module) has one entry per window
// (a dialog, by its id): the subtable of its controls and the window's own panel (its
// extended help). A help subtable (RT_HELPSUBTABLE) maps control and menu item ids to panels.
// The resource compiler writes both (HELPTABLE, HELPSUBTABLE); the help manager reads them.
#pragma once

#include "platform/os2types.h"
#include "platform/pm/templates.h"

#include <map>
#include <optional>
#include <span>
#include <vector>

struct HelpTableEntry {
    USHORT window = 0;   // the window's id (a dialog's template id)
    USHORT subtable = 0; // its help subtable, 0 for none
    USHORT panel = 0;    // its own panel, 0 for none
    bool operator==(const HelpTableEntry&) const = default;
};

struct HelpSubTableEntry {
    USHORT item = 0;  // a control or menu item id of the window
    USHORT panel = 0; // never 0
    bool operator==(const HelpSubTableEntry&) const = default;
};

// Binary forms: a magic word, version u16 (1), entry count u16, the entries as u16 fields in
// the order above. Decoding refuses a wrong length, magic or version, no entries, a window or
// item twice, an entry without subtable and panel, a subitem without a panel.
Bytes encodeHelpTable(const std::vector<HelpTableEntry>& entries);
std::optional<std::vector<HelpTableEntry>> decodeHelpTable(ByteSpan data);
Bytes encodeHelpSubTable(const std::vector<HelpSubTableEntry>& entries);
std::optional<std::vector<HelpSubTableEntry>> decodeHelpSubTable(ByteSpan data);

// A help table with its subtables, as the help manager holds it.
struct HelpTables {
    std::vector<HelpTableEntry> windows;
    std::map<USHORT, std::vector<HelpSubTableEntry>> subtables;

    // The panel for a help request. windowChain: the window asked first, then the windows it
    // belongs to (its owner or parent, and so on up). item: the control (or menu item) of the
    // first window that help is asked for, if any. The first window of the chain that has an
    // entry answers: with the item's subtable panel when the item is its and listed, else with
    // its own panel. An entry without a panel, and a window without an entry, hand the request
    // on to the next window of the chain, without the item. 0 when none answers.
    USHORT panelFor(std::span<const USHORT> windowChain, std::optional<USHORT> item) const;
    // Every panel the tables name (to check them against a help library).
    std::vector<USHORT> panels() const;
};
