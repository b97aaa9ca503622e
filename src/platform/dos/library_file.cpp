/*
 * Reads a regular file whole into a byte vector and turns system errors into control program
 * return codes. Kind and size come from the open descriptor, not from the name, so the checks and
 * the read concern the same file. Failed checks and reads are kept in rc, so control still reaches
 * the one close.
 */
#include "platform/dos/library_file.h"

#include "platform/dos/errors.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

APIRET codeOfOpenError(int error, PCSZ fileName) {
    switch (error) {
    // ENOENT does not tell which part is missing, so the parent decides: "lang/a.res" gives 3
    // without a directory lang, else 2; a bare "a.res" gives 2.
    case ENOENT: {
        std::error_code ignored;
        auto parent = std::filesystem::path(fileName).parent_path();
        bool parentExists = parent.empty() || std::filesystem::is_directory(parent, ignored);
        return parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
    case ELOOP:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_OPEN_FAILED;
    }
}

} // namespace

APIRET readLibraryFile(PCSZ fileName, std::size_t maxSize, std::vector<unsigned char>& bytes) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the file is refused below anyway.
    int fd = ::open(fileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return codeOfOpenError(errno, fileName);
    struct stat status {};
    APIRET rc = NO_ERROR;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        rc = ERROR_ACCESS_DENIED;
    else if (std::uint64_t(status.st_size) > maxSize)
        rc = ERROR_BAD_FORMAT;
    if (rc == NO_ERROR) {
        bytes.resize(std::size_t(status.st_size));
        std::size_t done = 0;
        // A read may return less than asked, so done advances until the size from fstat is
        // reached; a 0 before that means the file shrank. An empty file skips the loop and
        // succeeds.
        while (done < bytes.size()) {
            ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                rc = got == 0 ? ERROR_BAD_FORMAT : ERROR_ACCESS_DENIED;
                break;
            }
            done += std::size_t(got);
        }
    }
    ::close(fd);
    return rc;
}
