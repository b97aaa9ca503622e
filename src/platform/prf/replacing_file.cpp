#include "platform/prf/replacing_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Bytes gathered before they are written.
constexpr std::size_t BufferSize = 64 * 1024;

// The file that is really replaced: the target of a symbolic link, else the path itself.
std::string resolvedTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr)
            return resolved;
    }
    return path;
}

std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Permission bits a new file gets.
mode_t newFilePermissions() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // best effort: the rename itself has already happened
        ::close(fd);
    }
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The standard stream (1 or 2) that is the file of status, or -1: writing there goes to the
// stream itself, at its own position, and never replaces the file behind it.
int standardStreamOf(const struct stat& status) {
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream;
        if (::fstat(fd, &stream) == 0 && stream.st_dev == status.st_dev &&
            stream.st_ino == status.st_ino)
            return fd;
    }
    return -1;
}

// Whether a regular file may be replaced by rename: one name, owned by the process; else the
// rename would break its other links or give it to the one writing.
bool replaceableByRename(const struct stat& status) {
    return status.st_nlink == 1 && status.st_uid == ::geteuid();
}

} // namespace

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.empty())
        ::unlink(temp_.c_str());
}

bool ReplacingFile::fail(int error) {
    if (error_ == 0)
        error_ = error != 0 ? error : EIO;
    return false;
}

bool ReplacingFile::refuse(ReplaceRefusal refusal, int error) {
    refusal_ = refusal;
    return fail(error);
}

bool ReplacingFile::open(const std::string& path) {
    target_ = resolvedTarget(path);
    struct stat status;
    if (::stat(target_.c_str(), &status) != 0)
        return errno == ENOENT ? openTemporary(newFilePermissions(), -1) : fail(errno);
    if (S_ISDIR(status.st_mode))
        return refuse(ReplaceRefusal::Directory, EISDIR);
    if (S_ISBLK(status.st_mode))
        return refuse(ReplaceRefusal::BlockDevice, ENOTSUP);
    if (int stream = standardStreamOf(status); stream >= 0)
        return openInPlace(Mode::Stream, stream);
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))
        return openInPlace(Mode::Stream, -1);
    if (!S_ISREG(status.st_mode))
        return refuse(ReplaceRefusal::NotAFile, ENXIO);
    // A file that may not be written keeps its content, although its directory would allow
    // the rename over it.
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
        return fail(errno);
    if (!replaceableByRename(status))
        return openInPlace(Mode::InPlace, -1);
    return openTemporary(status.st_mode & 07777, int(status.st_gid));
}

// The temporary file beside the target, with mode and (unless -1) group.
bool ReplacingFile::openTemporary(unsigned mode, int group) {
    mode_ = Mode::Rename;
    std::string name = target_ + ".tmpXXXXXX";
    std::vector<char> temp(name.begin(), name.end());
    temp.push_back('\0');
    fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd_ < 0)
        return fail(errno);
    temp_ = temp.data();
    if (group >= 0 && ::fchown(fd_, uid_t(-1), gid_t(group)) != 0) {
        // best effort: the group of the directory stays where the old one cannot be given
    }
    if (::fchmod(fd_, mode_t(mode)) != 0)
        return fail(errno);
    return true;
}

// The target itself (or streamFd, a standard stream), opened for writing without truncating,
// creating or becoming a controlling terminal. O_NONBLOCK keeps the open of a FIFO without a
// reader from waiting for one (ENXIO) and of a device from waiting on its line; the writes
// then block as they would.
bool ReplacingFile::openInPlace(Mode mode, int streamFd) {
    mode_ = mode;
    fd_ = streamFd >= 0 ? ::fcntl(streamFd, F_DUPFD_CLOEXEC, 0)
                        : ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0)
        return errno == ENXIO ? refuse(ReplaceRefusal::NoReader, ENXIO) : fail(errno);
    struct stat status;
    if (::fstat(fd_, &status) != 0)
        return fail(errno);
    if (S_ISDIR(status.st_mode) || S_ISBLK(status.st_mode)) // what took the name since
        return refuse(S_ISDIR(status.st_mode) ? ReplaceRefusal::Directory
                                              : ReplaceRefusal::BlockDevice,
                      S_ISDIR(status.st_mode) ? EISDIR : ENOTSUP);
    if (streamFd < 0) {
        int flags = ::fcntl(fd_, F_GETFL);
        if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
            return fail(errno);
    }
    return true;
}

bool ReplacingFile::flush() {
    if (error_ != 0 || fd_ < 0)
        return fail(EBADF);
    bool written = writeAll(fd_, buffer_);
    buffer_.clear();
    return written || fail(errno);
}

bool ReplacingFile::write(std::string_view text) {
    if (error_ != 0 || fd_ < 0)
        return fail(EBADF);
    buffer_ += text;
    // In place, nothing is written before the whole content is there.
    return mode_ == Mode::InPlace || buffer_.size() < BufferSize || flush();
}

// Writes the gathered content over the old one from its start, then cuts what is left of the
// old one: a shorter list needs no room on a full disk.
bool ReplacingFile::commitInPlace() {
    if (error_ != 0 || fd_ < 0)
        return fail(EBADF);
    std::string_view content = buffer_;
    for (off_t at = 0; !content.empty();) {
        ssize_t n = ::pwrite(fd_, content.data(), content.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        content.remove_prefix(std::size_t(n));
        at += n;
    }
    if (::ftruncate(fd_, off_t(buffer_.size())) != 0 || ::fsync(fd_) != 0)
        return fail(errno);
    buffer_.clear();
    return true;
}

bool ReplacingFile::commit() {
    if (mode_ == Mode::InPlace ? !commitInPlace() : !flush())
        return false;
    if (mode_ == Mode::Rename && ::fsync(fd_) != 0)
        return fail(errno);
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (mode_ != Mode::Rename)
        return true;
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        return fail(errno);
    temp_.clear();
    syncDirectory(directoryOf(target_));
    return true;
}
