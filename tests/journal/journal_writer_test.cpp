// Keeping entries in the journal file: what is kept reads back, a torn tail is cut off before
// anything follows it, two programs append at once, the journal stays within its limits, and
// a journal that cannot be written says why.
#include "journal/journal_format.h"
#include "journal/journal_location.h"
#include "journal/journal_reader.h"
#include "journal/journal_writer.h"
#include "journal_samples.h"
#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes journals in a temporary folder through the writer and reads them back with the reader,
// sometimes after damaging the file by hand in between. An entry is kept in a fixed order: a
// writer is made from a path and a head, changes go in batch by batch, and a finish closes the
// entry. The results of one batch travel with the following call, so those of the last batch go
// with the finish. The later tests cover competing processes, size limits, paths that cannot be
// used, and where the journal is placed.
class JournalWriterTest : public ::testing::Test {
protected:
    std::string journal() const { return dir.file("state/tarvo/journal"); }

    // One entry of changes in batches of batchSize, each batch's results kept with the next.
    std::uint64_t keepEntry(std::size_t files, std::size_t batchSize = 2,
                            JournalLimits limits = {}) {
        JournalHead head = sampleHead();
        head.planned = std::uint32_t(files);
        JournalWriter writer(journal(), head, limits);
        std::vector<JournalResult> results;
        // Five files in batches of two give the batches 0-1, 2-3 and 4. The first call carries no
        // results, the next two carry those of the batch before, and the finish carries the result
        // of file 4.
        for (std::size_t first = 0; first < files; first += batchSize) {
            std::vector<JournalChange> changes;
            for (std::size_t i = first; i < std::min(files, first + batchSize); ++i)
                changes.push_back(sampleChange(std::uint32_t(i)));
            EXPECT_TRUE(writer.keep(changes, results));
            // Without this, results already handed over would be given to the writer a second
            // time.
            results.clear();
            for (const JournalChange& change : changes)
                results.push_back(sampleResult(change.index));
        }
        EXPECT_TRUE(writer.finish(results, {std::uint32_t(files), 0}));
        return writer.head().number;
    }

    // Goes round the writer on purpose, so that a test can leave bytes at the end that no complete
    // append would.
    void appendFile(const std::string& bytes) const {
        std::ofstream out(journal(), std::ios::binary | std::ios::app);
        out << bytes;
    }

    TempDir dir;
};

TEST_F(JournalWriterTest, AnEntryKeptReadsBack) {
    EXPECT_EQ(keepEntry(5), 1u);
    JournalContents contents = readJournal(journal(), 1);
    ASSERT_FALSE(contents.failure.failed());
    ASSERT_EQ(contents.entries.size(), 1u);
    const JournalEntry& entry = contents.entries[0];
    EXPECT_EQ(entry.head.command, JournalCommand::CliTag);
    // The sample head sets no time, yet a kept entry must have one.
    EXPECT_NE(entry.head.seconds, 0);
    ASSERT_EQ(entry.changes.size(), 5u);
    EXPECT_EQ(entry.changes[4], sampleChange(4));
    ASSERT_EQ(entry.results.size(), 5u);
    EXPECT_EQ(entry.results[4], sampleResult(4));
    ASSERT_TRUE(entry.end);
    EXPECT_EQ(entry.end->done, 5u);
}

TEST_F(JournalWriterTest, EntriesAreNumberedInTurn) {
    EXPECT_EQ(keepEntry(1), 1u);
    EXPECT_EQ(keepEntry(1), 2u);
    EXPECT_EQ(keepEntry(1), 3u);
    JournalContents contents = readJournal(journal());
    ASSERT_EQ(contents.entries.size(), 3u);
    EXPECT_EQ(contents.entries[2].head.number, 3u);
}

// A command that changes nothing leaves no entry, and no journal where there was none.
TEST_F(JournalWriterTest, AnEntryThatNeverBeganWritesNothing) {
    // Making a writer and finishing it without keeping a change must succeed and still create no
    // file. Reading a journal that does not exist then gives an empty one, not a failure.
    JournalWriter writer(journal(), sampleHead());
    EXPECT_TRUE(writer.finish({}, {0, 0}));
    EXPECT_FALSE(std::filesystem::exists(journal()));
    EXPECT_TRUE(readJournal(journal()).entries.empty());
    EXPECT_FALSE(readJournal(journal()).failure.failed());
}

TEST_F(JournalWriterTest, ItsFolderIsTheUsersAlone) {
    keepEntry(1);
    struct stat folder, file;
    ASSERT_EQ(stat(dir.file("state/tarvo").c_str(), &folder), 0);
    ASSERT_EQ(stat(journal().c_str(), &file), 0);
    // The mask leaves only the permission bits, as st_mode also holds the file type.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

// A crash in the middle of an append leaves part of a record at the end; the next entry cuts
// it off first, so that the journal reads on past it.
TEST_F(JournalWriterTest, ATornTailIsCutOffBeforeTheNextEntry) {
    keepEntry(3);
    const std::string torn = changesRecord(2, {sampleChange(9)});
    appendFile(torn.substr(0, torn.size() / 2));
    // Makes sure that the half record really counts as a torn tail; otherwise the rest of the test
    // would prove nothing.
    ASSERT_TRUE(readJournal(journal()).torn);
    // The torn record was no entry, so the number follows on from entry 1. Had the tail stayed,
    // the reader would stop at it and never reach entry 2.
    EXPECT_EQ(keepEntry(2), 2u);
    JournalContents contents = readJournal(journal(), EveryEntry);
    EXPECT_FALSE(contents.torn);
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.entries[1].changes.size(), 2u);
    EXPECT_TRUE(contents.entries[1].end);
}

// Another program that dies while an entry runs leaves its torn record in the middle: the
// running entry's next records still follow the last whole one.
TEST_F(JournalWriterTest, ATailTornByAnotherWriterIsCutOffToo) {
    JournalWriter writer(journal(), sampleHead());
    // The entry has to be under way before the tail is added, so that a later append of the same
    // writer meets it and not the first one.
    ASSERT_TRUE(writer.keep({sampleChange(0)}, {}));
    const std::string torn = headRecord(sampleHead());
    appendFile(torn.substr(0, 11));
    ASSERT_TRUE(writer.keep({sampleChange(1)}, {sampleResult(0)}));
    ASSERT_TRUE(writer.finish({sampleResult(1)}, {2, 0}));
    JournalContents contents = readJournal(journal(), 1);
    EXPECT_FALSE(contents.torn);
    ASSERT_EQ(contents.entries.size(), 1u);
    EXPECT_EQ(contents.entries[0].changes.size(), 2u);
    EXPECT_EQ(contents.entries[0].results.size(), 2u);
}

// The window and tarvo-cli keeping entries at the same moment: every record of each stays
// whole, every entry gets a number of its own.
TEST_F(JournalWriterTest, TwoWritersInterleaveWholeRecords) {
    constexpr int Entries = 20;
    constexpr std::size_t Files = 12;
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        // Each child gets its own copy of the fixture, with the same path, so the two share
        // nothing but the journal file.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0; i < Entries; ++i)
                keepEntry(Files, 1);
            // The child's failed checks exist only in its own memory, so the exit status carries
            // them to the parent. _exit runs no destructors and keeps the child from tearing down
            // the fixture or going on with further tests.
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        children.push_back(child);
    }
    // Both children must have ended before the journal is read, or entries would still be
    // arriving.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    JournalContents contents = readJournal(journal(), EveryEntry);
    EXPECT_FALSE(contents.torn);
    ASSERT_EQ(contents.entries.size(), std::size_t(2 * Entries));
    std::set<std::uint64_t> numbers;
    for (const JournalEntry& entry : contents.entries) {
        numbers.insert(entry.head.number);
        EXPECT_EQ(entry.changes.size(), Files);
        EXPECT_EQ(entry.results.size(), Files);
        EXPECT_TRUE(entry.end);
    }
    EXPECT_EQ(numbers.size(), std::size_t(2 * Entries));
    // Forty different numbers with 40 as the largest mean that 1 to 40 were each given once, with
    // no gap between the two writers.
    EXPECT_EQ(*numbers.rbegin(), std::uint64_t(2 * Entries));
}

TEST_F(JournalWriterTest, TheOldestEntriesAreDroppedWholeAtTheBound) {
    struct Case {
        const char* name;
        JournalLimits limits;
        std::size_t files;
    };
    // In each case one limit is out of reach, so only the other can act: 40 entries stay far below
    // 1000, and small entries far below 1 << 30 bytes.
    const Case cases[] = {
        {"by entries", {10, 1u << 30}, 2},
        {"by bytes", {1000, 16u << 10}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without a journal, so that entries of the case before do not count
        // towards its limits.
        std::filesystem::remove_all(dir.file("state"));
        std::uint64_t last = 0;
        for (int i = 0; i < 40; ++i) {
            last = keepEntry(c.files, 2, c.limits);
            // Checked after every entry, since the file has to stay within the bound all along and
            // not only at the end.
            EXPECT_LE(std::filesystem::file_size(journal()), c.limits.bytes);
        }
        JournalContents contents = readJournal(journal(), EveryEntry);
        // The calls to back() and the size minus one below need at least one entry.
        ASSERT_FALSE(contents.entries.empty());
        EXPECT_LE(contents.entries.size(), c.limits.entries);
        EXPECT_EQ(contents.entries.back().head.number, last);
        // The newest are kept, one after another, each whole.
        for (std::size_t i = 0; i < contents.entries.size(); ++i) {
            const JournalEntry& entry = contents.entries[i];
            // If the last number is 40 and ten entries remain, the first must be 31 and the tenth
            // 40. Dropping entries thus leaves no gap and does not start the numbering again.
            EXPECT_EQ(entry.head.number, last - (contents.entries.size() - 1 - i));
            EXPECT_EQ(entry.changes.size(), c.files);
            EXPECT_TRUE(entry.end);
        }
        // Rules out a writer that meets the limits by throwing away all but the newest entry.
        EXPECT_GT(contents.entries.size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(journal() + ".new"));
    }
}

TEST_F(JournalWriterTest, AJournalThatCannotBeWrittenSaysWhy) {
    struct Case {
        const char* name;
        std::string path;
        JournalProblem problem;
    };
    writeFile(dir.file("a file"), "not a folder");
    writeFile(dir.file("mp3list.txt"), "Title Time\r\n");
    // A folder at the journal's own path, unlike the first case, where a regular file stands in
    // the way of the folders above it.
    std::filesystem::create_directory(dir.file("a folder"));
    const Case cases[] = {
        {"its folder is a file", dir.file("a file/tarvo/journal"),
         JournalProblem::CannotCreateFolder},
        {"another file has its name", dir.file("mp3list.txt"), JournalProblem::NotAJournal},
        {"a folder has its name", dir.file("a folder"), JournalProblem::CannotOpen},
        {"no home", "", JournalProblem::NoLocation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalWriter writer(c.path, sampleHead());
        // The problem is expected from the first keep; making the writer reports nothing by
        // itself.
        EXPECT_FALSE(writer.keep({sampleChange(0)}, {}));
        EXPECT_EQ(writer.failure().problem, c.problem);
        // A writer that has failed keeps failing, so a caller cannot go on to record later changes
        // without the earlier ones.
        EXPECT_FALSE(writer.keep({sampleChange(1)}, {}));
    }
    // The file that is not a journal must be left exactly as it was.
    EXPECT_EQ(readFile(dir.file("mp3list.txt")), "Title Time\r\n");
}

TEST(JournalLocation, FollowsXdgStateHome) {
    const char* saved = std::getenv("XDG_STATE_HOME");
    // Copied at once, because the pointer from getenv may no longer hold the old value after
    // setenv.
    const std::string before = saved != nullptr ? saved : "";
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    struct Case {
        const char* value; // nullptr: unset
        std::string path;
    };
    // Only an absolute path is followed. An unset, empty or relative value falls back to the
    // folder under the home directory.
    const Case cases[] = {
        {"/srv/state", "/srv/state/tarvo/journal"},
        {nullptr, home + "/.local/state/tarvo/journal"},
        {"", home + "/.local/state/tarvo/journal"},
        {"relative/state", home + "/.local/state/tarvo/journal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
        if (c.value != nullptr)
            setenv("XDG_STATE_HOME", c.value, 1);
        else
            unsetenv("XDG_STATE_HOME");
        EXPECT_EQ(journalPath(), c.path);
    }
    // If the variable was unset before, it is now left empty, which gives the same path, as the
    // third case shows.
    setenv("XDG_STATE_HOME", before.c_str(), 1);
}

} // namespace
