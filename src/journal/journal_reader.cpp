/*
 * Turns the bytes of a journal into entries with their heads, changes, results and ends.
 * readJournal opens and locks the file and hands its bytes to readJournalBytes, which scans them
 * once. For each record the scan asks EntryCollector whether the payload is wanted, then gives it
 * the record to file under its entry. A failure goes back inside the contents, beside the entries
 * gathered before it.
 */
#include "journal/journal_reader.h"

#include "journal/journal_file_bytes.h"
#include "journal/journal_format.h"
#include "journal/journal_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_map>

namespace {

JournalProblem problemOf(ScanStatus status) {
    switch (status) {
    case ScanStatus::Read:
        return JournalProblem::None;
    case ScanStatus::NotAJournal:
        return JournalProblem::NotAJournal;
    case ScanStatus::NewerVersion:
        return JournalProblem::NewerVersion;
    case ScanStatus::CannotRead:
        break;
    }
    return JournalProblem::CannotRead;
}

// Gathers the records of each entry as the scan finds them.
class EntryCollector {
public:
    EntryCollector(JournalContents& contents, std::uint64_t detailOf, std::uint64_t size)
        : contents(contents), detailOf(detailOf), size(size) {}

    // Heads and ends are read for every entry; changes and results only for the entry asked for,
    // or near the end of the file, where reading them checks their CRC. In a journal of 20 MiB
    // that means the records ending past 12 MiB.
    bool wanted(const RecordFrame& frame) const {
        if (frame.type == RecordType::Changes || frame.type == RecordType::Results)
            return detailOf == EveryEntry || frame.entry == detailOf ||
                   inCheckedTail(frame.end(), size);
        return true;
    }

    void visit(const RecordFrame& frame, std::string_view payload) {
        if (frame.type == RecordType::Head) {
            JournalEntry entry;
            // The first head of a number wins: a later one with the same number is passed over,
            // and its records go to the first.
            if (parseHead(payload, entry.head) && places.count(entry.head.number) == 0) {
                // An index, not a pointer: push_back may move the entries.
                places[entry.head.number] = contents.entries.size();
                contents.entries.push_back(std::move(entry));
            }
            return;
        }
        auto place = places.find(frame.entry);
        // Records of an entry whose head was dropped from the journal stand for nothing; those
        // of entries not asked for are only checked.
        const bool detailed =
            detailOf == EveryEntry || frame.entry == detailOf || frame.type == RecordType::End;
        // The payload is empty where wanted() turned it down; one read only because it lies in the
        // checked tail is stopped by detailed.
        if (place == places.end() || payload.empty() || !detailed)
            return;
        JournalEntry& entry = contents.entries[place->second];
        switch (frame.type) {
        case RecordType::Changes:
            parseChanges(payload, entry.changes);
            break;
        case RecordType::Results:
            parseResults(payload, entry.results);
            break;
        case RecordType::End: {
            JournalEnd end;
            if (parseEnd(payload, end))
                entry.end = end;
            break;
        }
        case RecordType::Head:
            break;
        }
    }

private:
    JournalContents& contents;
    std::uint64_t detailOf;
    std::uint64_t size; // of the journal
    std::unordered_map<std::uint64_t, std::size_t> places;
};

} // namespace

const JournalEntry* JournalContents::find(std::uint64_t number) const {
    for (const JournalEntry& entry : entries)
        if (entry.head.number == number)
            return &entry;
    return nullptr;
}

JournalContents readJournalBytes(const JournalBytes& bytes, std::uint64_t detailOf) {
    JournalContents contents;
    EntryCollector collector(contents, detailOf, bytes.size());
    ScanResult scan = scanJournal(
        bytes, [&](const RecordFrame& frame) { return collector.wanted(frame); },
        [&](const RecordFrame& frame, std::string_view payload) {
            collector.visit(frame, payload);
        });
    contents.failure.problem = problemOf(scan.status);
    contents.torn = scan.torn;
    markUndone(contents.entries);
    return contents;
}

JournalContents readJournal(const std::string& path, std::uint64_t detailOf) {
    JournalContents contents;
    contents.failure.path = path;
    if (path.empty()) {
        contents.failure.problem = JournalProblem::NoLocation;
        return contents;
    }
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the regular() test
    // below then turns such a file away.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            contents.failure = {JournalProblem::CannotOpen, errno, path};
        return contents;
    }
    {
        // The inner block ends the lock's life before close(fd), while the descriptor is still
        // valid.
        JournalLock lock(fd, LockKind::Shared);
        FileJournalBytes bytes(fd);
        if (lock.error() != 0) {
            contents.failure = {JournalProblem::CannotLock, lock.error(), path};
        } else if (!bytes.regular()) {
            contents.failure = {JournalProblem::NotAJournal, 0, path};
        } else {
            contents = readJournalBytes(bytes, detailOf);
            // The assignment above replaced the whole contents, the path with it, so it is set
            // again.
            contents.failure.path = path;
            if (contents.failure.problem == JournalProblem::CannotRead)
                contents.failure.error = bytes.error();
        }
    }
    close(fd);
    return contents;
}
