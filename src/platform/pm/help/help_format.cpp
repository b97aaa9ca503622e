// The file form of a help library (help_library.h): encode and decode mirror each other.
#include "platform/pm/byte_io.h"
#include "platform/pm/help/help_library.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

constexpr std::array<unsigned char, 8> Magic = {'T', 'A', 'R', 'V', 'O', 'H', 'L', 'P'};
constexpr unsigned Version = 1;
constexpr std::size_t HeaderSize = 16;
constexpr std::size_t EntrySize = 12;

void writeText(ByteWriter& out, const HelpText& text) {
    out.u16(static_cast<unsigned>(text.size()));
    for (const HelpRun& run : text) {
        out.u8(static_cast<unsigned>(run.kind));
        out.text(run.text);
        // The target is present for links alone, so readText has to branch on the kind in the same
        // way to stay in step.
        if (run.kind == HelpRunKind::link)
            out.u16(run.target);
    }
}

Bytes panelRecord(const HelpPanel& panel) {
    ByteWriter out;
    out.text(panel.title);
    out.u16(static_cast<unsigned>(panel.blocks.size()));
    for (const HelpBlock& block : panel.blocks) {
        out.u8(static_cast<unsigned>(block.kind));
        out.u16(block.columns);
        out.u16(static_cast<unsigned>(block.items.size()));
        for (const HelpText& item : block.items)
            writeText(out, item);
    }
    return out.bytes;
}

// Reads one text (a table cell may be empty); links go to `links` to be checked once every
// panel is known.
bool readText(ByteReader& in, HelpText& text, std::vector<USHORT>& links) {
    unsigned count = in.u16();
    // Every run takes at least 4 bytes: a count beyond what is left cannot be real.
    if (!in.ok() || count > in.left() / 4)
        return false;
    // The count is already bounded by the bytes left, so a damaged count cannot cause a huge
    // allocation: with 40 bytes left, at most 10 runs are made.
    text.resize(count);
    for (HelpRun& run : text) {
        unsigned kind = in.u8();
        // Checked before the cast, so that run.kind never holds a value outside the enumeration.
        if (kind > unsigned(HelpRunKind::link))
            return false;
        run.kind = static_cast<HelpRunKind>(kind);
        run.text = in.text();
        if (run.kind == HelpRunKind::link)
            links.push_back(run.target = static_cast<USHORT>(in.u16()));
        if (!in.ok() || run.text.empty())
            return false;
    }
    return in.ok();
}

// Checks the shape of a block after its texts are read: which kinds may have columns, how many
// items they need, and that only table cells are empty.
bool itemsFit(const HelpBlock& block) {
    if (block.kind != HelpBlockKind::table) {
        for (const HelpText& item : block.items) {
            if (item.empty())
                return false;
        }
    }
    switch (block.kind) {
    case HelpBlockKind::heading:
    case HelpBlockKind::subheading:
    case HelpBlockKind::paragraph:
        return block.columns == 0 && block.items.size() == 1;
    case HelpBlockKind::bullets:
    case HelpBlockKind::numbered:
        return block.columns == 0 && !block.items.empty();
    case HelpBlockKind::table:
        // Testing columns first also keeps the remainder from dividing by zero. With 3 columns, 6
        // items make two rows, while 7 are refused.
        return block.columns > 0 && !block.items.empty() && block.items.size() % block.columns == 0;
    }
    return false;
}

bool readBlock(ByteReader& in, HelpBlock& block, std::vector<USHORT>& links) {
    unsigned kind = in.u8();
    if (kind > unsigned(HelpBlockKind::table))
        return false;
    block.kind = static_cast<HelpBlockKind>(kind);
    block.columns = static_cast<USHORT>(in.u16());
    unsigned count = in.u16();
    // Every text takes at least 2 bytes: a count beyond what is left cannot be real.
    if (!in.ok() || count > in.left() / 2)
        return false;
    block.items.resize(count);
    for (HelpText& item : block.items) {
        if (!readText(in, item, links))
            return false;
    }
    return itemsFit(block);
}

// The smallest block is 5 bytes of kind, columns and item count plus one text of 2 bytes, since
// itemsFit refuses a block without items; hence the 7 below.
bool readPanelRecord(ByteSpan record, HelpPanel& panel, std::vector<USHORT>& links) {
    ByteReader in(record);
    panel.title = in.text();
    unsigned count = in.u16();
    // Every block takes at least 7 bytes.
    if (!in.ok() || panel.title.empty() || count == 0 || count > in.left() / 7)
        return false;
    panel.blocks.resize(count);
    for (HelpBlock& block : panel.blocks) {
        if (!readBlock(in, block, links))
            return false;
    }
    // The record must be used up exactly: bytes left over mean that its directory length and its
    // content disagree.
    return in.atEnd();
}

// Checks what the directory loop relies on: a true result means that the whole directory lies
// within the file. The size is tested first because the magic comparison reads 8 bytes.
bool headerIsSound(ByteSpan file, std::uint64_t& count) {
    if (file.size() < HeaderSize || file.size() > MaxHelpLibrarySize ||
        !std::equal(Magic.begin(), Magic.end(), file.begin()))
        return false;
    ByteReader in(file.subspan(Magic.size()));
    unsigned version = in.u16();
    unsigned reserved = in.u16();
    count = in.u32();
    // count is 64 bits wide, so the product cannot wrap even for the largest u32. Three panels
    // need at least 16 + 3 * 12 = 52 bytes.
    return version == Version && reserved == 0 && count > 0 &&
           HeaderSize + count * EntrySize <= file.size();
}

} // namespace

Bytes encodeHelpLibrary(const HelpLibrary& library) {
    // The records are built before anything is written, because the directory precedes them in the
    // file and has to give their lengths.
    std::vector<Bytes> records;
    for (const HelpPanel& panel : library.panels)
        records.push_back(panelRecord(panel));
    ByteWriter out;
    out.raw(Magic.data(), Magic.size());
    out.u16(Version);
    out.u16(0);
    out.u32(static_cast<std::uint32_t>(library.panels.size()));
    // The first record starts right after the directory. With two panels that is 16 + 24 = 40; if
    // the first record has 100 bytes, the second starts at 140.
    std::size_t offset = HeaderSize + EntrySize * library.panels.size();
    for (std::size_t i = 0; i < library.panels.size(); ++i) {
        out.u16(library.panels[i].id);
        out.u8(library.panels[i].level);
        out.u8(0);
        out.u32(static_cast<std::uint32_t>(offset));
        out.u32(static_cast<std::uint32_t>(records[i].size()));
        offset += records[i].size();
    }
    for (const Bytes& record : records)
        out.raw(record.data(), record.size());
    return out.bytes;
}

std::optional<HelpLibrary> decodeHelpLibrary(ByteSpan file) {
    std::uint64_t count = 0;
    if (!headerIsSound(file, count))
        return std::nullopt;
    // No record may start before this point, which keeps panel data from being read out of the
    // header or the directory.
    const std::uint64_t dataStart = HeaderSize + count * EntrySize;
    HelpLibrary library;
    std::set<USHORT> ids;
    // Targets from all panels are gathered here and checked after the loop, since a panel may link
    // to one that comes later.
    std::vector<USHORT> links;
    UCHAR lastLevel = 0;
    ByteReader directory(file.subspan(HeaderSize, count * EntrySize));
    for (std::uint64_t i = 0; i < count; ++i) {
        HelpPanel panel;
        panel.id = static_cast<USHORT>(directory.u16());
        panel.level = static_cast<UCHAR>(directory.u8());
        unsigned reserved = directory.u8();
        std::uint64_t offset = directory.u32();
        std::uint64_t length = directory.u32();
        // The offset is compared with the file size before the subtraction, which therefore cannot
        // wrap. In a file of 200 bytes, offset 150 with length 60 fails because only 50 remain.
        // The insert both records the id and detects a duplicate.
        if (panel.id == 0 || !ids.insert(panel.id).second || reserved != 0 ||
            !helpLevelFits(panel.level, lastLevel) || offset < dataStart || offset > file.size() ||
            length > file.size() - offset)
            return std::nullopt;
        // Panels outside the contents do not change the depth: in the sequence 1, 0, 2 the last
        // level is still compared with 1.
        if (panel.level != 0)
            lastLevel = panel.level;
        if (!readPanelRecord(file.subspan(offset, length), panel, links))
            return std::nullopt;
        library.panels.push_back(std::move(panel));
    }
    // By now ids holds every panel of the file, so a target not found here exists nowhere in the
    // library, and the whole file is refused.
    for (USHORT target : links) {
        if (!ids.count(target))
            return std::nullopt;
    }
    return library;
}
