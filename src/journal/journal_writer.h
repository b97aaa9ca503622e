// Keeping one entry in the undo journal: the old states of the files a command is about to
// change, appended and brought to the disk (fdatasync) before the command touches them; what
// became of each change afterwards; the end. Any number of programs append at once, each whole
// records under the journal's lock. The journal is kept within limits: before an entry begins,
// the oldest entries are dropped whole while it holds more (then down to three quarters).
#pragma once

#include "journal/journal_entry.h"
#include "journal/journal_failure.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct JournalLimits {
    std::size_t entries = 1000;
    std::uint64_t bytes = std::uint64_t(64) << 20;
};

class JournalWriter {
public:
    // The entry of head (its number is given as it begins), in the journal at path. Nothing is
    // opened or written yet.
    JournalWriter(std::string path, JournalHead head, JournalLimits limits = {});
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Appends results (of changes kept before), then changes, with the head first when the
    // entry has not begun (making the journal and its folder, mode 0700, where they do not
    // exist; a torn tail is cut off first); everything is on the disk when it returns true.
    // False: what this call was given is not in the journal, failure() says why, and every
    // later call fails too.
    bool keep(const std::vector<JournalChange>& changes, const std::vector<JournalResult>& results);
    // Appends results and the entry's end, on the disk when it returns true. Does nothing (and
    // returns true) for an entry that never began.
    bool finish(const std::vector<JournalResult>& results, const JournalEnd& end);

    bool begun() const { return head_.number != 0; }
    // The entry's head; its number is 0 until it began.
    const JournalHead& head() const { return head_; }
    const JournalFailure& failure() const { return failure_; }

private:
    bool append(const std::function<std::string()>& records);
    bool findEnd(const class FileJournalBytes& bytes, std::uint64_t& end, bool& rewritten);
    bool openJournal();
    bool reopen();
    void stampTime();
    bool fail(JournalProblem problem, int error);

    std::string path;
    JournalHead head_;
    JournalLimits limits;
    JournalFailure failure_;
    int fd = -1;
    std::uint64_t knownEnd = 0; // where this writer's last append ended (0: not known)
};
