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

// Permission bits for the new file: the old file's, or what creating it would give.
mode_t permissionsFor(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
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

bool ReplacingFile::open(const std::string& path) {
    target_ = resolvedTarget(path);
    // A file that may not be written keeps its content, although its directory would allow
    // the rename over it.
    if (::faccessat(AT_FDCWD, target_.c_str(), F_OK, AT_EACCESS) == 0 &&
        ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
        return fail(errno);
    std::string name = target_ + ".tmpXXXXXX";
    std::vector<char> temp(name.begin(), name.end());
    temp.push_back('\0');
    fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd_ < 0)
        return fail(errno);
    temp_ = temp.data();
    if (::fchmod(fd_, permissionsFor(target_)) != 0)
        return fail(errno);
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
    return buffer_.size() < BufferSize || flush();
}

bool ReplacingFile::commit() {
    if (!flush())
        return false;
    if (::fsync(fd_) != 0)
        return fail(errno);
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        return fail(errno);
    temp_.clear();
    syncDirectory(directoryOf(target_));
    return true;
}
