// Writing and removing the ID3 version 1 tag of an AudioFile. Both hold the file's lock while
// they look at its end and change it, and decide on the bytes that are there at that moment.
#include "audio/audio_file.h"
#include "audio/file_lock.h"
#include "audio/id3v1_tag.h"
#include "audio/regular_file.h"
#include "audio/writable_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The end of a file as it is now.
struct Trailer {
    off_t length = 0;                    // of the whole file
    unsigned char bytes[Id3v1Size] = {}; // its last 128 bytes, when it has that many
    bool isTag = false;                  // they begin with "TAG"
};

// Reads the length and the last 128 bytes of fd; false with errno set when it cannot.
bool readTrailer(int fd, Trailer& out) {
    struct stat status;
    if (fstat(fd, &status) != 0) {
        return false;
    }
    out.length = status.st_size;
    if (out.length < off_t(Id3v1Size)) {
        return true;
    }
    ssize_t n = pread(fd, out.bytes, sizeof out.bytes, out.length - off_t(Id3v1Size));
    if (n < 0) {
        return false;
    }
    out.isTag = n == ssize_t(Id3v1Size) && std::memcmp(out.bytes, "TAG", 3) == 0;
    return true;
}

// Writes all of data at offset; false with errno set on an error or a short write.
bool writeAll(int fd, const unsigned char* data, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = pwrite(fd, data + done, size - done, offset + off_t(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// Undoes a tag write that failed part way: an appended tag is cut off, an overwritten one gets
// its old bytes back. (Where a file size limit stopped the write, the old bytes stop at the
// same place, so exactly what was changed is restored.)
void rollBack(int fd, const Trailer& before) {
    if (!before.isTag) {
        (void)ftruncate(fd, before.length);
        return;
    }
    (void)writeAll(fd, before.bytes, sizeof before.bytes, before.length - off_t(Id3v1Size));
}

// Writes block (128 bytes) as the tag of fd under its lock, deciding on the end of the file as it
// is now. An old tag (hadTag: the load found one) is overwritten only while it is still there:
// should the file have changed since, those 128 bytes may be audio now. A tag that another writer
// appended since the load is overwritten, never followed by a second one. The same 128 bytes
// already there are left untouched, so the modification time stays.
TagWriteResult writeLocked(int fd, const unsigned char* block, bool hadTag) {
    FileLock lock(fd);
    if (lock.error() != 0) {
        return {TagWriteOutcome::Failed, lock.error()};
    }
    Trailer now;
    if (!readTrailer(fd, now)) {
        return {TagWriteOutcome::Failed, errno};
    }
    if (hadTag && !now.isTag) {
        return {TagWriteOutcome::TagVanished, 0};
    }
    if (now.isTag && std::memcmp(now.bytes, block, Id3v1Size) == 0) {
        return {TagWriteOutcome::Written, 0, true};
    }
    off_t at = now.isTag ? now.length - off_t(Id3v1Size) : now.length;
    if (!writeAll(fd, block, Id3v1Size, at)) {
        int error = errno;
        rollBack(fd, now);
        return {TagWriteOutcome::Failed, error};
    }
    return {TagWriteOutcome::Written, 0};
}

// Cuts the tag off the regular file fd under its lock, when the tag is still there.
TagRemoveResult cutLocked(int fd) {
    FileLock lock(fd);
    if (lock.error() != 0) {
        return {TagRemoveOutcome::CannotLock, lock.error()};
    }
    Trailer now;
    if (!readTrailer(fd, now)) {
        return {TagRemoveOutcome::SizeUnknown, errno};
    }
    if (!now.isTag) {
        return {TagRemoveOutcome::TagVanished, 0};
    }
    if (ftruncate(fd, now.length - off_t(Id3v1Size)) != 0) {
        return {TagRemoveOutcome::CutFailed, errno};
    }
    return {TagRemoveOutcome::Removed, 0};
}

// Cuts the tag off path through a descriptor of its own, after checking that it is a regular
// file: the decision rests on what is there now, not on the last load.
TagRemoveResult cutTrailer(const std::string& path) {
    if (namesOtherThanARegularFile(path.c_str())) {
        return {TagRemoveOutcome::NotRegular, 0};
    }
    // No O_CREAT: only an existing file is opened. O_NONBLOCK: a FIFO put there must not hang.
    int second = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (second < 0) {
        return {TagRemoveOutcome::CannotOpen, errno};
    }
    // Something else may have taken the name between the look and the open.
    TagRemoveResult result = isRegularFile(second)
                                 ? cutLocked(second)
                                 : TagRemoveResult{TagRemoveOutcome::NotRegular, 0};
    close(second);
    return result;
}

} // namespace

TagWriteResult AudioFile::writeTag(TagPadding pad) {
    if (!tagWritable()) {
        return {TagWriteOutcome::Refused, 0};
    }
    padTextFields(tag, pad);
    padField(tag.comment, sizeof tag.comment, pad);
    if (tag.genre == NoGenre) {
        tag.genre = NewTagGenre;
    }
    unsigned char block[Id3v1Size];
    renderId3v1(tag, pad, block);
    return writeBlock(block);
}

TagWriteResult AudioFile::writeTagBlock(const TagBlock& block) {
    if (!tagWritable()) {
        return {TagWriteOutcome::Refused, 0};
    }
    TagWriteResult result = writeBlock(block.data());
    if (result.succeeded()) {
        tag = Id3v1Tag();
        parseId3v1(block.data(), block.size(), tag);
    }
    return result;
}

TagWriteResult AudioFile::writeBlock(const unsigned char* block) {
    // The stream is open for reading only: the file is opened for writing now that it is
    // written, and only while the path still names the file that was read.
    int writer = openSameFileForWriting(fd, path.c_str());
    if (writer < 0) {
        int error = errno;
        return error != 0 ? TagWriteResult{TagWriteOutcome::Failed, error}
                          : TagWriteResult{TagWriteOutcome::TagVanished, 0};
    }
    TagWriteResult result = writeLocked(writer, block, hasTag);
    close(writer);
    if (result.succeeded()) {
        hasTag = true;
        std::memcpy(tagBlock.data(), block, tagBlock.size());
    }
    return result;
}

TagRemoveResult AudioFile::removeTag() {
    // A file whose ID3v2 tag locks its ID3v1 tag is refused even though none was read from it.
    if (lockedById3v2()) {
        return {TagRemoveOutcome::Refused, 0};
    }
    if (!hasTag) {
        return {TagRemoveOutcome::NoTag, 0};
    }
    if (readOnly) {
        return {TagRemoveOutcome::Refused, 0};
    }
    TagRemoveResult result = cutTrailer(path);
    if (result.outcome == TagRemoveOutcome::Removed) {
        tag.genre = NoGenre;
        hasTag = false;
        tagBlock.fill(0);
    }
    return result;
}
