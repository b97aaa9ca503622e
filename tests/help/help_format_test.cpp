// Help libraries and help tables in their file forms: round trips, and the loader's checks on
// truncated and damaged files.
#include "help_compiler.h"
#include "platform/dos/errors.h"
#include "platform/pm/help/help_internal.h"
#include "platform/pm/help/help_library.h"
#include "platform/pm/help/help_table.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Two panels, every kind of block and run, a link each way, one panel outside the contents.
HelpLibrary sampleLibrary() {
    // Several damages below depend on this content: the ids 1000 and 2000, the five-letter title
    // "Files", and the target 2000 occurring once in the first panel. Change them together.
    HelpLibrary library;
    HelpPanel first{1000, 1, "General help", {}};
    first.blocks.push_back({HelpBlockKind::heading, {{{HelpRunKind::text, "Start", 0}}}, 0});
    first.blocks.push_back({HelpBlockKind::paragraph,
                            {{{HelpRunKind::strong, "Tarvo", 0},
                              {HelpRunKind::text, " tags ", 0},
                              {HelpRunKind::link, "files", 2000}}},
                            0});
    // Four cells in two columns make two rows. The empty cells check that a text without runs
    // survives the round trip.
    first.blocks.push_back(
        {HelpBlockKind::table,
         {{{HelpRunKind::text, "Key", 0}}, {}, {{HelpRunKind::code, "F1", 0}}, {}},
         2});
    HelpPanel second{2000, 0, "Files", {}};
    second.blocks.push_back({HelpBlockKind::bullets,
                             {{{HelpRunKind::text, "one", 0}}, {{HelpRunKind::link, "back", 1000}}},
                             0});
    second.blocks.push_back({HelpBlockKind::numbered, {{{HelpRunKind::text, "x", 0}}}, 0});
    second.blocks.push_back({HelpBlockKind::subheading, {{{HelpRunKind::text, "y", 0}}}, 0});
    // The order here is the order of the directory, so entry(0) is panel 1000 and entry(1) is
    // panel 2000.
    library.panels = {first, second};
    return library;
}

Bytes sampleFile() {
    return encodeHelpLibrary(sampleLibrary());
}

// Stores the low 16 bits, low byte first, so 2000 (0x07D0) becomes D0 07. Nothing checks the
// position: at + 1 must lie inside the file.
void putU16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void putU32(Bytes& b, std::size_t at, std::uint32_t v) {
    putU16(b, at, v & 0xFFFF);
    putU16(b, at + 2, v >> 16);
}
// The top byte is widened before the shift, since a value of 0x80 or more shifted by 24 does not
// fit a signed int.
std::uint32_t u32At(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// The directory entry of panel i starts at 16 + 12 i: id u16, level u8, reserved u8,
// offset u32, length u32.
constexpr std::size_t entry(std::size_t i) {
    // For the two sample panels the entries start at 16 and 28, and the directory ends at 40.
    return 16 + 12 * i;
}

} // namespace

TEST(HelpLibraryFile, RoundTripsEveryKindOfBlockAndRun) {
    std::optional<HelpLibrary> back = decodeHelpLibrary(sampleFile());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, sampleLibrary());
}

TEST(HelpLibraryFile, RefusesEveryTruncatedFile) {
    const Bytes file = sampleFile();
    // Stops one byte short of the whole file, the only length that has to load. The cuts fall in
    // the header, the directory and the records.
    for (std::size_t size = 0; size < file.size(); ++size)
        EXPECT_FALSE(decodeHelpLibrary(ByteSpan(file.data(), size))) << "size " << size;
}

// One change made in place to a good file. The lambdas capture nothing, which lets them convert to
// a plain function pointer.
struct Damage {
    const char* name;
    void (*apply)(Bytes& file);
};

class HelpLibraryFileRefuses : public ::testing::TestWithParam<Damage> {};

TEST_P(HelpLibraryFileRefuses, TheDamagedFile) {
    // Each case starts from a newly encoded file, so damages do not add up.
    Bytes file = sampleFile();
    GetParam().apply(file);
    EXPECT_FALSE(decodeHelpLibrary(file));
}

// The header has its version at 8, a reserved word at 10 and the panel count at 12. Offset 20
// falls inside the first directory entry, which covers bytes 16 to 27. The length 0xFFFFFFF0
// catches a range check done by 32-bit addition: with an offset of 100 the sum wraps round to 84
// and would look as if it fitted. Changing a record's length by one either way must also be
// refused, so a record has to be used up exactly.
INSTANTIATE_TEST_SUITE_P(
    Damages, HelpLibraryFileRefuses,
    ::testing::Values(
        Damage{"magic", [](Bytes& f) { f[0] = 'X'; }},
        Damage{"version", [](Bytes& f) { putU16(f, 8, 2); }},
        Damage{"reserved", [](Bytes& f) { putU16(f, 10, 1); }},
        Damage{"noPanels", [](Bytes& f) { putU32(f, 12, 0); }},
        Damage{"countBeyondTheFile", [](Bytes& f) { putU32(f, 12, 0x10000000); }},
        Damage{"idZero", [](Bytes& f) { putU16(f, entry(0), 0); }},
        Damage{"idTwice", [](Bytes& f) { putU16(f, entry(1), 1000); }},
        Damage{"levelDeeperThanAllowed", [](Bytes& f) { f[entry(1) + 2] = 3; }},
        Damage{"firstLevelTwo", [](Bytes& f) { f[entry(0) + 2] = 2; }},
        Damage{"levelBeyondSix", [](Bytes& f) { f[entry(1) + 2] = 7; }},
        Damage{"entryReserved", [](Bytes& f) { f[entry(0) + 3] = 1; }},
        Damage{"offsetIntoTheDirectory", [](Bytes& f) { putU32(f, entry(0) + 4, 20); }},
        Damage{"offsetPastTheEnd",
               [](Bytes& f) { putU32(f, entry(1) + 4, std::uint32_t(f.size() + 1)); }},
        Damage{"lengthPastTheEnd", [](Bytes& f) { putU32(f, entry(1) + 8, 0xFFFFFFF0u); }},
        Damage{"recordShorterThanItsContents",
               [](Bytes& f) { putU32(f, entry(0) + 8, u32At(f, entry(0) + 8) - 1); }},
        Damage{"recordWithBytesLeftOver",
               [](Bytes& f) {
                   // Panel 0's record grows into panel 1's first byte.
                   putU32(f, entry(0) + 8, u32At(f, entry(0) + 8) + 1);
               }},
        Damage{"linkToAMissingPanel",
               [](Bytes& f) {
                   // The last two bytes of panel 0's record... are not the link; find it:
                   // the link target 2000 (0x07D0) is the only such pair in panel 0.
                   std::size_t start = u32At(f, entry(0) + 4);
                   // The search ends where panel 1's record begins, so it cannot change bytes of
                   // the other panel.
                   for (std::size_t i = start; i + 1 < u32At(f, entry(1) + 4); ++i) {
                       if (f[i] == 0xD0 && f[i + 1] == 0x07) {
                           // No panel has the id 3000. The new target is as wide as the old one,
                           // so lengths and offsets stay right and only the link is wrong.
                           putU16(f, i, 3000);
                           return;
                       }
                   }
               }},
        Damage{"unknownBlockKind",
               [](Bytes& f) {
                   // Panel 1's first block kind follows its title (2 + 5 bytes) and count (2).
                   f[u32At(f, entry(1) + 4) + 2 + 5 + 2] = 9;
               }},
        Damage{"emptyTitle", [](Bytes& f) { putU16(f, u32At(f, entry(1) + 4), 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpLibraryFile, LoadsTheFileOrSaysWhyNot) {
    TempDir dir;
    const Bytes file = sampleFile();
    // Building the string from iterators keeps the zero bytes; building it from a C string would
    // stop at the first one.
    writeFile(dir.file("good.hlp"), std::string(file.begin(), file.end()));
    writeFile(dir.file("short.hlp"), std::string(file.begin(), file.end() - 1));
    HelpLibrary library;
    EXPECT_EQ(loadHelpLibraryFile(dir.file("good.hlp").c_str(), library), NO_ERROR);
    EXPECT_EQ(library, sampleLibrary());
    EXPECT_EQ(loadHelpLibraryFile(dir.file("short.hlp").c_str(), library), ERROR_BAD_FORMAT);
    EXPECT_EQ(loadHelpLibraryFile(dir.file("missing.hlp").c_str(), library), ERROR_FILE_NOT_FOUND);
    // Here the directory is missing and not just the file, which gives a different error code.
    EXPECT_EQ(loadHelpLibraryFile(dir.file("no/such/dir.hlp").c_str(), library),
              ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(loadHelpLibraryFile(dir.path().c_str(), library), ERROR_ACCESS_DENIED);
    // An ordinary open of a FIFO for reading waits for a writer, so a loader doing that would hang
    // here. The mode lets the owner read it, so the refusal comes from the kind of file and not
    // from its permissions.
    ASSERT_EQ(::mkfifo(dir.file("fifo.hlp").c_str(), 0600), 0);
    EXPECT_EQ(loadHelpLibraryFile(dir.file("fifo.hlp").c_str(), library), ERROR_ACCESS_DENIED);
}

TEST(HelpTableFile, RoundTripsAndRefusesWhatIsNotATable) {
    // The fields are window id, subtable id and panel; subtable 0 means the window has none.
    const std::vector<HelpTableEntry> table = {{1, 1, 1100}, {2, 0, 1205}};
    const std::vector<HelpSubTableEntry> sub = {{24, 1110}, {3, 1203}};
    EXPECT_EQ(decodeHelpTable(encodeHelpTable(table)), table);
    EXPECT_EQ(decodeHelpSubTable(encodeHelpSubTable(sub)), sub);

    Bytes bytes = encodeHelpTable(table);
    EXPECT_FALSE(decodeHelpTable(ByteSpan(bytes.data(), bytes.size() - 1)));
    EXPECT_FALSE(decodeHelpSubTable(bytes)); // another magic
    // A table without entries is refused, though the encoder will write one.
    EXPECT_FALSE(decodeHelpTable(encodeHelpTable({})));
    // The same window may not appear twice, even with different subtables and panels.
    EXPECT_FALSE(decodeHelpTable(encodeHelpTable({{1, 1, 10}, {1, 2, 20}})));
    // This entry names neither a subtable nor a panel, so it could never lead to help.
    EXPECT_FALSE(decodeHelpTable(encodeHelpTable({{1, 0, 0}})));
    EXPECT_FALSE(decodeHelpSubTable(encodeHelpSubTable({{5, 0}})));
    EXPECT_FALSE(decodeHelpSubTable(encodeHelpSubTable({{5, 1}, {5, 2}})));
    // A byte after the last entry is refused too, so the size must match exactly.
    bytes.push_back(0);
    EXPECT_FALSE(decodeHelpTable(bytes));
}

struct Lookup {
    const char* name;
    // Window ids from the one where help was asked outwards through its owners.
    std::vector<USHORT> chain;
    // The control or menu item help was asked on, or nothing when the request concerns the window
    // alone.
    std::optional<USHORT> item;
    // The expected panel, with 0 meaning that none was found.
    USHORT panel;
};

class HelpTableLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(HelpTableLookup, FindsThePanel) {
    HelpTables tables;
    // Window 1 has a subtable and a panel, window 7 only a subtable, and window 2 only a panel.
    tables.windows = {{1, 1, 1100}, {7, 7, 0}, {2, 0, 1205}};
    tables.subtables[1] = {{24, 1110}, {3, 1203}};
    tables.subtables[7] = {{11, 1711}};
    EXPECT_EQ(tables.panelFor(GetParam().chain, GetParam().item), GetParam().panel);
}

// An item is looked up only in the subtable of the first window in the chain. For {9, 1} with item
// 24 the answer is 1100 and not 1110, because the item belongs to window 9 and its owner lends
// only its window panel. For {7, 1}, item 11 is found in window 7's own subtable and gives 1711,
// while item 12 is not there and window 7 has panel 0, so the search moves on to window 1 and
// gives 1100.
INSTANTIATE_TEST_SUITE_P(
    Requests, HelpTableLookup,
    ::testing::Values(Lookup{"controlEntry", {1}, 24, 1110}, Lookup{"menuItemEntry", {1}, 3, 1203},
                      Lookup{"controlWithoutEntryGetsTheWindow", {1}, 11, 1100},
                      Lookup{"noItemGetsTheWindow", {1}, std::nullopt, 1100},
                      Lookup{"windowWithoutSubtable", {2}, 24, 1205},
                      Lookup{"windowWithoutEntryAsksItsOwner", {9, 1}, 24, 1100},
                      Lookup{"windowWithoutPanelAsksItsOwner", {7, 1}, 12, 1100},
                      Lookup{"ownSubtableStillCounts", {7, 1}, 11, 1711},
                      Lookup{"none", {9, 8}, 24, 0}),
    [](const auto& info) { return std::string(info.param.name); });
