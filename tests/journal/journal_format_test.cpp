// The journal's records read back as they were written, and a journal cut short or damaged at
// its end read whole up to its last complete record.
#include "journal/crc32.h"
#include "journal/journal_format.h"
#include "journal/journal_reader.h"
#include "journal_samples.h"

#include <gtest/gtest.h>

namespace {

// A journal of two entries: the first finished, the second killed after its first changes.
std::string twoEntries() {
    JournalHead first = sampleHead();
    first.number = 1;
    first.seconds = 1700000000;
    JournalHead second = sampleHead(JournalCommand::Undo, 1);
    second.number = 2;
    second.name = "Undo";
    return journalHeader() + headRecord(first) +
           changesRecord(1, {sampleChange(0), sampleChange(1, JournalAction::RemoveTag)}) +
           resultsRecord(1, {sampleResult(0), sampleResult(1, false)}) +
           changesRecord(1, {sampleChange(2, JournalAction::Rename),
                             sampleChange(3, JournalAction::RecordName)}) +
           endRecord(1, {3, 1}) + headRecord(second) + changesRecord(2, {sampleChange(7)});
}

JournalContents readAll(const std::string& bytes) {
    MemoryJournalBytes memory(bytes);
    return readJournalBytes(memory, EveryEntry);
}

TEST(JournalFormat, EveryRecordReadsBackAsWritten) {
    JournalContents contents = readAll(twoEntries());
    ASSERT_FALSE(contents.failure.failed());
    EXPECT_FALSE(contents.torn);
    ASSERT_EQ(contents.entries.size(), 2u);
    const JournalEntry& first = contents.entries[0];
    EXPECT_EQ(first.head.number, 1u);
    EXPECT_EQ(first.head.seconds, 1700000000);
    EXPECT_EQ(first.head.command, JournalCommand::CliTag);
    EXPECT_EQ(first.head.name, "tarvo-cli tag");
    EXPECT_EQ(first.head.planned, 3u);
    std::vector<JournalChange> changes = {
        sampleChange(0), sampleChange(1, JournalAction::RemoveTag),
        sampleChange(2, JournalAction::Rename), sampleChange(3, JournalAction::RecordName)};
    EXPECT_EQ(first.changes, changes);
    EXPECT_EQ(first.results, (std::vector<JournalResult>{sampleResult(0), sampleResult(1, false)}));
    ASSERT_TRUE(first.end);
    EXPECT_EQ(*first.end, (JournalEnd{3, 1}));
    // The undo of entry 1 did not finish: entry 1 is not undone.
    EXPECT_FALSE(first.undone);
    EXPECT_EQ(contents.entries[1].head.undoes, 1u);
    EXPECT_FALSE(contents.entries[1].end);
}

TEST(JournalFormat, ChangesAreReadOnlyForTheEntryAskedFor) {
    const std::string bytes = twoEntries();
    MemoryJournalBytes memory(bytes);
    JournalContents heads = readJournalBytes(memory, 0);
    ASSERT_EQ(heads.entries.size(), 2u);
    EXPECT_TRUE(heads.entries[0].changes.empty());
    EXPECT_TRUE(heads.entries[0].end); // ends are read all the same
    JournalContents second = readJournalBytes(memory, 2);
    EXPECT_TRUE(second.entries[0].changes.empty());
    EXPECT_EQ(second.entries[1].changes, (std::vector<JournalChange>{sampleChange(7)}));
}

// A crash may cut the last record anywhere: whatever length of it is there, the journal reads
// back as it was before that record, and says that a tail was torn.
TEST(JournalFormat, ATornLastRecordIsPassedOver) {
    const std::string whole = twoEntries();
    const std::string lastRecord = changesRecord(2, {sampleChange(7)});
    const std::string before = whole.substr(0, whole.size() - lastRecord.size());
    JournalContents expected = readAll(before);
    for (std::size_t cut = 1; cut < lastRecord.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        JournalContents torn = readAll(before + lastRecord.substr(0, cut));
        EXPECT_TRUE(torn.torn);
        EXPECT_FALSE(torn.failure.failed());
        ASSERT_EQ(torn.entries.size(), 2u);
        EXPECT_EQ(torn.entries[1].changes, expected.entries[1].changes);
        EXPECT_EQ(torn.entries[0].changes, expected.entries[0].changes);
    }
}

// A record written whole but damaged (the disk returned other bytes) ends the journal there.
TEST(JournalFormat, ARecordWhoseChecksumFailsEndsTheJournal) {
    std::string bytes = twoEntries();
    const std::string lastRecord = changesRecord(2, {sampleChange(7)});
    bytes[bytes.size() - lastRecord.size() + 40] ^= 0x01;
    JournalContents damaged = readAll(bytes);
    EXPECT_TRUE(damaged.torn);
    ASSERT_EQ(damaged.entries.size(), 2u);
    EXPECT_TRUE(damaged.entries[1].changes.empty());
}

TEST(JournalFormat, OtherFilesAreNoJournal) {
    struct Case {
        const char* name;
        std::string bytes;
        JournalProblem problem;
        std::size_t entries;
    };
    std::string newer = journalHeader();
    newer[8] = 2;
    const Case cases[] = {
        {"empty", "", JournalProblem::None, 0},
        {"header cut short", journalHeader().substr(0, 5), JournalProblem::None, 0},
        {"another file", "ID3\x03\0\0\0\0\0\0 and so on", JournalProblem::NotAJournal, 0},
        {"a newer format", newer + headRecord(sampleHead()), JournalProblem::NewerVersion, 0},
        {"zeros after the header", journalHeader() + std::string(64, '\0'), JournalProblem::None,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalContents contents = readAll(c.bytes);
        EXPECT_EQ(contents.failure.problem, c.problem);
        EXPECT_EQ(contents.entries.size(), c.entries);
    }
}

// A record of a type this version does not know, checksummed as any other, is passed over:
// a later version may add kinds of records that this one can do without.
TEST(JournalFormat, RecordsOfUnknownTypesArePassedOver) {
    std::string unknown = endRecord(1, {1, 0});
    unknown[RecordFrameSize] = 9; // the type
    const std::uint32_t crc = crc32Of(unknown.data() + RecordFrameSize, unknown.size() - 8);
    for (int i = 0; i < 4; ++i)
        unknown[4 + std::size_t(i)] = char((crc >> (8 * i)) & 0xFF);
    JournalHead head = sampleHead();
    head.number = 1;
    JournalContents contents =
        readAll(journalHeader() + headRecord(head) + unknown + changesRecord(1, {sampleChange(0)}));
    EXPECT_FALSE(contents.torn);
    ASSERT_EQ(contents.entries.size(), 1u);
    EXPECT_EQ(contents.entries[0].changes.size(), 1u);
    EXPECT_FALSE(contents.entries[0].end);
}

} // namespace
