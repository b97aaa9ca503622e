// The lock on the journal file (flock(2)): writers hold it exclusively while they look at the
// end of the journal and append to it, readers shared while they read, so that every record a
// reader sees is whole and two writers never interleave inside a record. Internal to the
// journal room.
#pragma once

enum class LockKind { Shared, Exclusive };

// Holds the lock on fd while it lives. Waits up to about ten seconds for another holder
// (writers hold it for the moment of an append), then gives up.
class JournalLock {
public:
    JournalLock(int fd, LockKind kind);
    ~JournalLock();
    JournalLock(const JournalLock&) = delete;
    JournalLock& operator=(const JournalLock&) = delete;

    // 0 while the lock is held; EWOULDBLOCK when the wait ran out, else flock's errno.
    int error() const { return failure; }
    // Lets go of the lock before the descriptor is closed.
    void release();

private:
    int fd;
    bool held = false;
    int failure = 0;
};
