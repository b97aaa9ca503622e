// A file that the programs write whole (the list file, the profile), by the kind of what stands
// at its name (a symbolic link counts as what it points to, and keeps pointing there):
// - nothing, or a regular file of one link that the process owns: the content is written into
//   a temporary file beside it, flushed, and renamed over it at the end, keeping its mode; on
//   any failure, or without a commit, the old file stays as it was and no temporary file is
//   left;
// - a regular file of several links or of another owner: written over in place once the whole
//   content is there (the commit), so that every name and the owner stay; only a commit that
//   fails part way can leave it damaged;
// - a FIFO that a reader holds open, a character device, or the file standard output or
//   standard error is: written in place as the content comes;
// - a FIFO that nothing reads, a block device, a directory or a socket: refused.
#pragma once

#include <string>
#include <string_view>

// Why open refused what stands at the name, where errno alone would not say it.
enum class ReplaceRefusal {
    None,        // not refused for its kind (error() may still tell a failure)
    Directory,   // a directory (EISDIR)
    BlockDevice, // a block device (ENOTSUP): a list or profile is never written onto a disk
    NoReader,    // a FIFO that no process reads from (ENXIO): a write would wait for ever
    NotAFile,    // a socket or another kind that cannot be written (ENXIO)
};

class ReplacingFile {
public:
    ReplacingFile() = default;
    // Removes the temporary file unless commit succeeded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Gets ready to write at path as the kind of what stands there says (see above). False when
    // it is refused (refusal says why), when the temporary file cannot be created, or when the
    // file there may not be written.
    bool open(const std::string& path);
    // Appends text (buffered); false once any write has failed.
    bool write(std::string_view text);
    // Writes what is left and ends the file: flushes and renames the temporary file over the
    // old one, or writes the gathered content over the old one in place, or finishes the
    // stream. False when any step failed; a file replaced by rename is then untouched.
    bool commit();
    // errno of the first step that failed, 0 while none has.
    int error() const { return error_; }
    // Why open refused the kind of file at its name; None otherwise.
    ReplaceRefusal refusal() const { return refusal_; }

private:
    enum class Mode {
        Rename,  // a temporary file beside the target, renamed over it at the commit
        InPlace, // the target itself, written over at the commit
        Stream,  // the target itself, written as the content comes
    };
    bool fail(int error);
    bool refuse(ReplaceRefusal refusal, int error);
    bool openTemporary(unsigned mode, int group);
    bool openInPlace(Mode mode, int streamFd);
    bool flush();
    bool commitInPlace();

    std::string target_; // the file that is replaced
    std::string temp_;   // the temporary file beside it; empty when none exists
    std::string buffer_; // bytes not yet written
    Mode mode_ = Mode::Rename;
    int fd_ = -1;
    int error_ = 0;
    ReplaceRefusal refusal_ = ReplaceRefusal::None;
};
