/*
 * Reads ranges of a journal through the caller's descriptor and keeps the errno of a failure.
 */
#include "journal/journal_file_bytes.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

FileJournalBytes::FileJournalBytes(int fd) : fd(fd) {
    struct stat status;
    if (fstat(fd, &status) == 0) {
        length = std::uint64_t(status.st_size);
        isRegular = S_ISREG(status.st_mode);
    } else {
        failure = errno;
    }
}

bool FileJournalBytes::read(std::uint64_t offset, std::size_t n, std::string& out) const {
    out.resize(n);
    std::size_t done = 0;
    while (done < n) {
        // pread may give fewer bytes than asked, hence the loop.
        ssize_t got = pread(fd, out.data() + done, n - done, off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Reaching the end of the file sets no errno, so EIO stands for it.
            failure = got == 0 ? EIO : errno;
            return false;
        }
        done += std::size_t(got);
    }
    return true;
}
