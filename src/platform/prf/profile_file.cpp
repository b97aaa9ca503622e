#include "platform/prf/profile_file.h"

#include "platform/prf/replacing_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether close succeeded.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Reads to the end; false on an error or when the file grows beyond MaxProfileFileSize.
bool readAll(int fd, std::string& content) {
    content.clear();
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            return true;
        }
        if (n > 0 && content.size() + static_cast<std::size_t>(n) > MaxProfileFileSize) {
            return false;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace

ProfileFileState readOrCreateProfileFile(const std::string& path, std::string& content) {
    content.clear();
    // Non-blocking, so that a FIFO in the profile's place cannot stall the open.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() >= 0) {
        struct stat st;
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_size > static_cast<off_t>(MaxProfileFileSize)) {
            return ProfileFileState::Failed;
        }
        return readAll(fd.get(), content) ? ProfileFileState::Read : ProfileFileState::Failed;
    }
    if (errno != ENOENT) {
        return ProfileFileState::Failed;
    }
    Fd created(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (created.get() < 0) {
        return ProfileFileState::Failed;
    }
    return created.close() ? ProfileFileState::Created : ProfileFileState::Failed;
}

bool replaceProfileFile(const std::string& path, std::string_view content) {
    ReplacingFile file;
    return file.open(path) && file.write(content) && file.commit();
}
