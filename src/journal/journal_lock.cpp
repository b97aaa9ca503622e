/*
 * Takes the lock without blocking and tries again after each pause, so that a holder that does not
 * let go costs a bounded wait and leaves an error instead of a hang.
 */
#include "journal/journal_lock.h"

#include <cerrno>
#include <sys/file.h>
#include <time.h>

namespace {

constexpr int Attempts = 1000;                // ...
constexpr long PauseNanoseconds = 10'000'000; // ... of 10 ms each

} // namespace

JournalLock::JournalLock(int fd, LockKind kind) : fd(fd) {
    const int operation = (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (flock(fd, operation) == 0) {
            held = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            failure = errno;
            return;
        }
        timespec pause{0, PauseNanoseconds};
        nanosleep(&pause, nullptr);
    }
    failure = EWOULDBLOCK;
}

JournalLock::~JournalLock() {
    release();
}

void JournalLock::release() {
    // Only a lock that was taken is undone, so the destructor may follow a release by hand.
    if (held)
        flock(fd, LOCK_UN);
    held = false;
}
