// A file that is replaced whole or not at all: the new content is written into a temporary
// file beside it, flushed, and renamed over it at the end. A name that is a symbolic link
// keeps pointing where it did: the link's target is replaced. On any failure, or without a
// commit, the old file stays as it was and no temporary file is left.
#pragma once

#include <string>
#include <string_view>

class ReplacingFile {
public:
    ReplacingFile() = default;
    // Removes the temporary file unless commit succeeded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file beside path (beside the link's target for a symbolic link),
    // with the permission bits of the file it replaces (or those a new file would get). False
    // when it cannot be created, or when the file to replace exists but may not be written.
    bool open(const std::string& path);
    // Appends text (buffered); false once any write has failed.
    bool write(std::string_view text);
    // Writes what is buffered, flushes and closes the temporary file, then renames it over the
    // file. False when any step failed; the old file is then untouched.
    bool commit();
    // errno of the first step that failed, 0 while none has.
    int error() const { return error_; }

private:
    bool fail(int error);
    bool flush();

    std::string target_; // the file that is replaced
    std::string temp_;   // the temporary file beside it; empty when none exists
    std::string buffer_; // bytes not yet written
    int fd_ = -1;
    int error_ = 0;
};
