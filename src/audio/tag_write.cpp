// Writing and removing the ID3 version 1 tag of an AudioFile.
#include "base/globals.h"
#include "base/resource_string.h"
#include "app/show_error.h"
#include "audio/audio_file.h"
#include "audio/id3v1_tag.h"
#include "naming/expand_template.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Size of the buffer a comment template is expanded into.
constexpr USHORT CommentExpansionSize = 290;
// String ids of the messages shown here.
constexpr ULONG CaptionError = 35;
constexpr ULONG TextCannotOpen = 36;
constexpr ULONG TextCannotQuerySize = 38;
constexpr ULONG TextCannotSetSize = 39;
constexpr ULONG TextCannotWriteTag = 122;

void reportWriteError(const std::string& path, const char* reason) {
    showError(ResourceString(CaptionError).text, ResourceString(TextCannotWriteTag).text,
              path.c_str(), reason);
}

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

} // namespace

void AudioFile::expandComment() {
    char expanded[CommentExpansionSize];
    expandTemplate(*this, comment, expanded, sizeof expanded);
    std::memset(comment, 0, sizeof comment);
    std::memcpy(comment, expanded, strnlen(expanded, TagTextSize - 1));
}

bool AudioFile::writeTag() {
    if (readOnly || hasId3v2 || fd < 0) {
        return false;
    }
    char pad = fillWithSpaces ? ' ' : '\0';
    padField(title, sizeof title, pad);
    padField(artist, sizeof artist, pad);
    padField(album, sizeof album, pad);
    padField(year, sizeof year, pad);
    expandComment();
    padField(comment, sizeof comment, pad);
    if (genre == NoGenre) {
        genre = DefaultWrittenGenre;
    }
    Id3v1Tag tag;
    std::memcpy(tag.title, title, sizeof title);
    std::memcpy(tag.artist, artist, sizeof artist);
    std::memcpy(tag.album, album, sizeof album);
    std::memcpy(tag.comment, comment, sizeof comment);
    std::memcpy(tag.year, year, sizeof year);
    tag.genre = genre;
    tag.track = track;
    unsigned char block[Id3v1Size];
    renderId3v1(tag, pad, block);

    struct stat status;
    if (fstat(fd, &status) != 0) {
        reportWriteError(path, std::strerror(errno));
        return false;
    }
    // An old tag is overwritten only while it is still there: should the file have changed
    // since the load, those 128 bytes may be audio now.
    if (hasTag && !trailerIsTag(fd, status.st_size)) {
        reportWriteError(path, "the file has changed since it was read");
        return false;
    }
    off_t at = hasTag ? status.st_size - off_t(Id3v1Size) : status.st_size;
    if (!writeAll(fd, block, sizeof block, at)) {
        int error = errno;
        if (!hasTag) {
            // Leave no half-written tag behind an appended write that failed.
            (void)ftruncate(fd, status.st_size);
        }
        reportWriteError(path, std::strerror(error));
        return false;
    }
    hasTag = 1;
    return true;
}

bool AudioFile::removeTag() {
    // A file with ID3v2 in front is refused even though no ID3v1 tag was read from it.
    if (hasId3v2) {
        return false;
    }
    if (!hasTag) {
        return true;
    }
    if (readOnly) {
        return false;
    }
    // A second descriptor, so that the object's own stream stays valid; no O_CREAT: only an
    // existing file is opened.
    int second = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (second < 0) {
        showError(ResourceString(CaptionError).text, ResourceString(TextCannotOpen).text,
                  path.c_str(), errno);
        return false;
    }
    struct stat status;
    if (fstat(second, &status) != 0) {
        showError(ResourceString(CaptionError).text, ResourceString(TextCannotQuerySize).text,
                  path.c_str());
        close(second);
        return false;
    }
    // The decision to cut rests on the bytes that are there now, not on the last load.
    if (!trailerIsTag(second, status.st_size)) {
        close(second);
        return false;
    }
    if (ftruncate(second, status.st_size - off_t(Id3v1Size)) != 0) {
        showError(ResourceString(CaptionError).text, ResourceString(TextCannotSetSize).text,
                  path.c_str());
        close(second);
        return false;
    }
    close(second);
    genre = NoGenre;
    hasTag = 0;
    return true;
}
