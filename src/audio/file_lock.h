// An advisory lock that tag writers take around "look at the end of the file, then change it",
// so that any number of processes doing the same leave exactly one tag or none. Internal to the
// audio room.
#pragma once

// Holds an exclusive flock(2) on an open file while it lives. Waits for another holder up to
// about two seconds (writers hold it for a moment only), then gives up. File systems that keep
// no locks are written without one.
class FileLock {
public:
    explicit FileLock(int fd);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // 0 when the lock is held (or the file system has none); EWOULDBLOCK when another holder
    // kept it for the whole wait; else the errno of flock.
    int error() const { return failure; }

private:
    int fd;
    bool held = false;
    int failure = 0;
};
