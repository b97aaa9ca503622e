/*
 * Packs and unpacks the two kinds of help table, and finds the panel for a help request in the
 * loaded ones. Both forms share a header of magic, version and entry count, followed by fixed-size
 * entries, so each encoder must write its fields in the order its decoder reads them. The decoders
 * give no partial result: one bad entry rejects the whole table.
 */
#include "platform/pm/help/help_table.h"

#include "platform/pm/byte_io.h"

#include <set>

namespace {

constexpr char TableMagic[] = "THTB";
constexpr char SubTableMagic[] = "THST";
constexpr unsigned TableVersion = 1;

void writeHeader(ByteWriter& out, const char* magic, std::size_t count) {
    writeMagic(out, magic, TableVersion);
    out.u16(static_cast<unsigned>(count));
}

// Reads the header; the count of entries of entrySize bytes that must fill the rest exactly.
std::optional<unsigned> readHeader(ByteReader& in, const char* magic, std::size_t entrySize) {
    if (!readMagic(in, magic, TableVersion))
        return std::nullopt;
    unsigned count = in.u16();
    // The remaining size must match to the byte: 3 entries of 6 bytes need exactly 18 left. After
    // this check the entry loops cannot run out of data.
    if (!in.ok() || count == 0 || in.left() != count * entrySize)
        return std::nullopt;
    return count;
}

} // namespace

Bytes encodeHelpTable(const std::vector<HelpTableEntry>& entries) {
    ByteWriter out;
    writeHeader(out, TableMagic, entries.size());
    for (const HelpTableEntry& e : entries) {
        out.u16(e.window);
        out.u16(e.subtable);
        out.u16(e.panel);
    }
    return out.bytes;
}

std::optional<std::vector<HelpTableEntry>> decodeHelpTable(ByteSpan data) {
    ByteReader in(data);
    std::optional<unsigned> count = readHeader(in, TableMagic, 6);
    if (!count)
        return std::nullopt;
    std::vector<HelpTableEntry> entries(*count);
    std::set<USHORT> windows;
    for (HelpTableEntry& e : entries) {
        e.window = static_cast<USHORT>(in.u16());
        e.subtable = static_cast<USHORT>(in.u16());
        e.panel = static_cast<USHORT>(in.u16());
        // A window may appear once, and an entry needs a subtable or a panel of its own, else it
        // could never lead to help.
        if (!windows.insert(e.window).second || (e.subtable == 0 && e.panel == 0))
            return std::nullopt;
    }
    return entries;
}

Bytes encodeHelpSubTable(const std::vector<HelpSubTableEntry>& entries) {
    ByteWriter out;
    writeHeader(out, SubTableMagic, entries.size());
    for (const HelpSubTableEntry& e : entries) {
        out.u16(e.item);
        out.u16(e.panel);
    }
    return out.bytes;
}

std::optional<std::vector<HelpSubTableEntry>> decodeHelpSubTable(ByteSpan data) {
    ByteReader in(data);
    std::optional<unsigned> count = readHeader(in, SubTableMagic, 4);
    if (!count)
        return std::nullopt;
    std::vector<HelpSubTableEntry> entries(*count);
    std::set<USHORT> items;
    for (HelpSubTableEntry& e : entries) {
        e.item = static_cast<USHORT>(in.u16());
        e.panel = static_cast<USHORT>(in.u16());
        if (!items.insert(e.item).second || e.panel == 0)
            return std::nullopt;
    }
    return entries;
}

USHORT HelpTables::panelFor(std::span<const USHORT> windowChain, std::optional<USHORT> item) const {
    for (USHORT window : windowChain) {
        const HelpTableEntry* entry = nullptr;
        for (const HelpTableEntry& e : windows) {
            if (e.window == window)
                entry = &e;
        }
        if (entry && item) {
            auto sub = subtables.find(entry->subtable);
            if (sub != subtables.end()) {
                for (const HelpSubTableEntry& s : sub->second) {
                    if (s.item == *item)
                        return s.panel;
                }
            }
        }
        if (entry && entry->panel != 0)
            return entry->panel;
        // The item id has meaning only in the innermost window. For chain 20, 10 and item 5, where
        // window 20 has neither a match for item 5 nor a panel, window 10 answers with its own
        // panel even if its subtable has an item 5.
        item.reset();
    }
    return 0;
}

std::vector<USHORT> HelpTables::panels() const {
    std::vector<USHORT> all;
    for (const HelpTableEntry& e : windows) {
        // In a window entry 0 means no panel; subtable entries get no such test because the
        // decoder rejects 0 there. Panels named twice stay twice.
        if (e.panel != 0)
            all.push_back(e.panel);
    }
    for (const auto& [id, entries] : subtables) {
        for (const HelpSubTableEntry& s : entries)
            all.push_back(s.panel);
    }
    return all;
}
