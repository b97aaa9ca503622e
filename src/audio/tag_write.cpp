// Writing and removing the ID3 version 1 tag of an AudioFile.
#include "audio/audio_file.h"
#include "audio/id3v1_tag.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// True when the 3 bytes at 128 before the end of fd (of length bytes) are "TAG".
bool trailerIsTag(int fd, off_t length) {
    char identifier[3];
    return length >= off_t(Id3v1Size) &&
           pread(fd, identifier, sizeof identifier, length - off_t(Id3v1Size)) == 3 &&
           std::memcmp(identifier, "TAG", 3) == 0;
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

// Cuts the tag off path through a descriptor of its own, after checking that it is still
// there: the decision rests on the bytes that are there now, not on the last load.
TagRemoveResult cutTrailer(const std::string& path) {
    // No O_CREAT: only an existing file is opened.
    int second = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (second < 0) {
        return {TagRemoveOutcome::CannotOpen, errno};
    }
    TagRemoveResult result;
    struct stat status;
    if (fstat(second, &status) != 0) {
        result = {TagRemoveOutcome::SizeUnknown, errno};
    } else if (!trailerIsTag(second, status.st_size)) {
        result = {TagRemoveOutcome::TagVanished, 0};
    } else if (ftruncate(second, status.st_size - off_t(Id3v1Size)) != 0) {
        result = {TagRemoveOutcome::CutFailed, errno};
    }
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

    struct stat status;
    if (fstat(fd, &status) != 0) {
        return {TagWriteOutcome::Failed, errno};
    }
    // An old tag is overwritten only while it is still there: should the file have changed
    // since the load, those 128 bytes may be audio now.
    if (hasTag && !trailerIsTag(fd, status.st_size)) {
        return {TagWriteOutcome::TagVanished, 0};
    }
    off_t at = hasTag ? status.st_size - off_t(Id3v1Size) : status.st_size;
    if (!writeAll(fd, block, sizeof block, at)) {
        int error = errno;
        if (!hasTag) {
            // Leave no half-written tag behind an appended write that failed.
            (void)ftruncate(fd, status.st_size);
        }
        return {TagWriteOutcome::Failed, error};
    }
    hasTag = true;
    return {TagWriteOutcome::Written, 0};
}

TagRemoveResult AudioFile::removeTag() {
    // A file with ID3v2 in front is refused even though no ID3v1 tag was read from it.
    if (hasId3v2) {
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
    }
    return result;
}
