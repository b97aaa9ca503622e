// The bytes of a journal file open as a descriptor. Internal to the journal room.
#pragma once

#include "journal/journal_format.h"

class FileJournalBytes : public JournalBytes {
public:
    // fd stays the caller's; size is taken now.
    explicit FileJournalBytes(int fd);
    std::uint64_t size() const override { return length; }
    bool read(std::uint64_t offset, std::size_t n, std::string& out) const override;
    // The errno of the last read that failed.
    int error() const { return failure; }
    // Whether fd is a regular file (a folder or device at the journal's name is no journal).
    bool regular() const { return isRegular; }

private:
    int fd;
    std::uint64_t length = 0;
    bool isRegular = false;
    mutable int failure = 0;
};
