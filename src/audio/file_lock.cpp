/*
 * Polls for the lock with non-blocking calls and sleeps between tries; the destructor releases
 * only a lock that was obtained.
 */
#include "audio/file_lock.h"

#include <cerrno>
#include <sys/file.h>
#include <time.h>

namespace {

constexpr int WaitSteps = 2000; // of one millisecond each

bool fileSystemKeepsNoLocks(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS;
}

void waitOneStep() {
    const timespec step = {0, 1000000};
    nanosleep(&step, nullptr);
}

} // namespace

FileLock::FileLock(int fd) : fd(fd) {
    for (int step = 0;; ++step) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            held = true;
            return;
        }
        int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (fileSystemKeepsNoLocks(error)) {
            return;
        }
        // A busy lock at steps 0 to 1999 leads to another sleep; at step 2000 it is recorded as
        // the failure.
        if (error != EWOULDBLOCK || step == WaitSteps) {
            failure = error;
            return;
        }
        waitOneStep();
    }
}

FileLock::~FileLock() {
    // The descriptor is not closed here, so the lock must be released explicitly.
    if (held) {
        flock(fd, LOCK_UN);
    }
}
