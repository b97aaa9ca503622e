// Whether a file may be changed, asked of the file system without opening the file for
// writing: an open for writing, even one that writes nothing, tells every watcher of the file
// (inotify's IN_CLOSE_WRITE) that it changed. Internal to the audio room.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

// True when the effective user may write the regular file open (for reading) as fd, which
// path names and status (a statx of fd with at least STATX_MODE) describes. Everything that
// stops a write counts: the permissions for this user (also ACLs and capabilities), a
// read-only mount (both by access(2), which answers EROFS for it), the immutable and the
// append-only flag (from status where the file system tells them there, else FS_IOC_GETFLAGS),
// and the read-only attribute: a file without any write permission bit, which stops root too,
// as DosFindFirst reports it.
bool mayBeWritten(int fd, const char* path, const struct statx& status);

// Opens path for writing when it still names the regular file that fd has open; the new
// descriptor, or -1 with errno set (0 when the path names another file now, or something that
// is not a regular file). Never opens a FIFO or a device.
int openSameFileForWriting(int fd, const char* path);
