#include "audio/audio_file.h"

#include "audio/frame_search.h"
#include "audio/id3v1_tag.h"
#include "audio/mpeg_header.h"
#include "audio/playing_time.h"
#include "audio/regular_file.h"
#include "audio/status_write_check.h"
#include "audio/stream_header.h"
#include "audio/writable_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Flags of every open: never inherited by the player or other children; a FIFO or device
// at the path must not block the load.
constexpr int OpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// What a load needs of the open file's status: its kind, permissions and length.
constexpr unsigned StatusNeeded = STATX_TYPE | STATX_MODE | STATX_SIZE;
// What identifies the file besides (the device comes with every answer), asked in the same call.
constexpr unsigned StatusOfIdentity = STATX_INO | STATX_MTIME;

// Unknown where the file system does not tell the inode or the modification time.
FileIdentity identityOf(const struct statx& status) {
    if ((status.stx_mask & StatusOfIdentity) != StatusOfIdentity)
        return {};
    return {makedev(status.stx_dev_major, status.stx_dev_minor),
            status.stx_ino,
            status.stx_size,
            status.stx_mtime.tv_sec,
            status.stx_mtime.tv_nsec,
            true};
}

bool isMissingError(int error) {
    return error == ENOENT || error == ENOTDIR;
}

} // namespace

AudioFile::AudioFile(const char* path, PathLook look, Id3v2Files id3v2Files)
    : path(path != nullptr ? path : ""), id3v2Files(id3v2Files) {
    load(look);
}

AudioFile::AudioFile(const char* path, FileInFolder at, PathLook look, Id3v2Files id3v2Files,
                     StatusWriteCheck* byStatus)
    : path(path != nullptr ? path : ""), id3v2Files(id3v2Files) {
    loadAt(at, look, byStatus);
}

AudioFile::~AudioFile() {
    closeStream();
}

void AudioFile::resetFields() {
    mpeg = MpegStreamInfo();
    tag = Id3v1Tag();
    playingTime = 0;
    averageBitRate = 0;
    readOnly = false;
    hasTag = false;
    isMpeg25 = false;
    headerFound = false;
    hasId3v2 = false;
    id3v2Version[0] = id3v2Version[1] = id3v2Version[2] = 0;
    id3v2Size = 0;
    identity = FileIdentity();
}

LoadResult AudioFile::openStream(FileInFolder at, PathLook look, StatusWriteCheck* byStatus,
                                 std::uint64_t& length) {
    // A file seen regular is opened without following a link: a link put in its place since
    // (to a device, say) is looked at first like any path.
    if (look == PathLook::seenRegular) {
        fd = openat(at.folder, at.name, O_RDONLY | OpenFlags | O_NOFOLLOW);
        if (fd < 0 && errno == ELOOP)
            look = PathLook::lookFirst;
    }
    if (look == PathLook::lookFirst) {
        // A device or FIFO is never opened (opening some devices does something); should one
        // take the path between the look and the open, the descriptor's own status catches it.
        if (namesOtherThanARegularFileAt(at.folder, at.name))
            return {LoadState::NotRegular, 0};
        // Only for reading: an open for writing would tell every watcher of the file that it
        // changed. Whether it may be written is asked without one.
        fd = openat(at.folder, at.name, O_RDONLY | OpenFlags);
    }
    if (fd < 0) {
        int error = errno;
        readOnly = !isMissingError(error);
        return {isMissingError(error) ? LoadState::Missing : LoadState::Unopenable, error};
    }
    // One status query of the descriptor tells its kind, length, permissions and flags.
    struct statx status;
    unsigned wanted =
        StatusNeeded | StatusOfIdentity | (byStatus != nullptr ? StatusWriteCheckWanted : 0);
    if (statx(fd, "", AT_EMPTY_PATH, wanted, &status) != 0 ||
        (status.stx_mask & StatusNeeded) != StatusNeeded || !S_ISREG(status.stx_mode)) {
        closeStream();
        return {LoadState::NotRegular, 0};
    }
    length = status.stx_size;
    identity = identityOf(status);
    // Owner and group are what the status check needs; a file system that tells neither is
    // asked.
    constexpr unsigned Owners = STATX_UID | STATX_GID;
    if (byStatus != nullptr && (status.stx_mask & Owners) == Owners)
        readOnly = !byStatus->allows(fd, status);
    else
        readOnly = !mayBeWritten(fd, path.c_str(), status);
    return {};
}

LoadResult AudioFile::load(PathLook look) {
    return loadAt({AT_FDCWD, path.c_str()}, look, nullptr);
}

LoadResult AudioFile::loadAnother(const std::string& newPath, FileInFolder at, PathLook look,
                                  StatusWriteCheck* byStatus) {
    closeStream();
    path.assign(newPath);
    return loadAt(at, look, byStatus);
}

LoadResult AudioFile::loadAt(FileInFolder at, PathLook look, StatusWriteCheck* byStatus) {
    closeStream();
    resetFields();
    std::uint64_t length = 0;
    loadResult = openStream(at, look, byStatus, length);
    if (loadResult.state != LoadState::Loaded) {
        return loadResult;
    }
    FdSource source(fd);
    FrameSearchResult search = findFrameHeader(source);
    hasId3v2 = search.hasId3v2;
    std::memcpy(id3v2Version, search.id3v2Version, sizeof id3v2Version);
    id3v2Size = search.id3v2Size;
    if (search.found) {
        decodeFrameHeader(streamHeaderWord(search), mpeg, isMpeg25);
        headerFound = true;
    } else {
        loadResult.noFrameHeader = true;
    }
    if (!lockedById3v2() && length >= Id3v1Size) {
        unsigned char trailer[Id3v1Size];
        std::size_t n = source.readAt(length - Id3v1Size, trailer, sizeof trailer);
        hasTag = parseId3v1(trailer, n, tag);
    }
    StreamTiming timing = timeStream(search, hasTag ? length - Id3v1Size : length);
    playingTime = timing.playingTime;
    averageBitRate = timing.averageBitRate;
    return loadResult;
}

std::string AudioFile::readId3v2Tag(std::size_t limit) const {
    std::string bytes;
    if (!hasStream() || id3v2Size == 0) {
        return bytes;
    }
    bytes.resize(std::size_t(std::min<std::uint64_t>(id3v2Size, limit)));
    FdSource source(fd);
    bytes.resize(source.readAt(0, bytes.data(), bytes.size()));
    return bytes;
}

void AudioFile::closeStream() {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

int AudioFile::versionCode() const {
    return isMpeg25 ? 3 : mpeg.versionIndex + 1;
}

ULONG AudioFile::bitRate() const {
    if (averageBitRate != 0) {
        return averageBitRate;
    }
    return bitRateFor(mpeg.bitRateIndex, versionCode(), mpeg.layer);
}

ULONG AudioFile::sampleRate() const {
    return sampleRateFor(mpeg.sampleRateIndex);
}

int AudioFile::channelMode(ULONG* jointStereoValue) const {
    if (jointStereoValue != nullptr) {
        *jointStereoValue = 0;
        if (mpeg.channelMode == 1) {
            *jointStereoValue = jointStereoValueFor(mpeg.layer, mpeg.modeExtension);
        }
    }
    return mpeg.channelMode;
}

void AudioFile::tagVersionText(char* out, ULONG size) const {
    if (size == 0) {
        return;
    }
    if (hasId3v2) {
        std::snprintf(out, size, "%d.%d.%d", id3v2Version[0], id3v2Version[1], id3v2Version[2]);
    } else {
        std::snprintf(out, size, "%s", tag.track != 0 ? "1.1" : "1.0");
    }
}
