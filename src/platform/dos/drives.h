// Drives and their current directories (DosQueryCurrentDisk, DosQueryCurrentDir), in their
// Linux form: the drives are the mounted file systems that hold files, as the mount table
// (/proc/self/mounts) lists them, all of them, shown by their mount points. A drive is
// identified by its index in that table; the functions take the drive number, index + 1, as
// the platform counts drives. The current drive is the one that holds the process's current
// directory (the longest mount point above it). Nothing here changes the current directory.
#pragma once

#include "platform/dos/find.h"
#include "platform/os2types.h"

#include <string>
#include <vector>

// Drive failures, besides ERROR_BUFFER_OVERFLOW (111, find.h). Other failures are reported as
// their errno.
constexpr APIRET ERROR_INVALID_DRIVE = 15; // no such drive, or its directory is not there
constexpr APIRET ERROR_NOT_READY = 21;     // unmounted since, no medium, a network or
                                           // file-system process that does not answer
constexpr APIRET ERROR_NOT_DOS_DISK = 26;  // a damaged file system or the wrong medium type
constexpr APIRET ERROR_DRIVE_LOCKED = 108; // an encrypted directory whose key is not loaded

// The mount table to read: /proc/self/mounts unless set (tests name a file of their own);
// an empty path sets the default again.
void setMountTableFile(const std::string& path);

// Reads the drive table and returns in *driveNumber the number of the current drive (0 when
// no drive holds the current directory, or when it cannot be found) and, when drives is not
// null, the mount point of every drive in index order. The drive numbers that
// DosQueryCurrentDir takes refer to this table until the next call. NO_ERROR, or the code for
// the errno of reading the mount table (*driveNumber 0, no drives).
APIRET DosQueryCurrentDisk(ULONG* driveNumber, std::vector<std::string>* drives);

// The current directory of a drive (its number in the table of the last DosQueryCurrentDisk,
// which is read now when there was none; 0 for the current drive) as an absolute path: the
// process's current directory when it lies on that drive, else the drive's mount point. The
// directory is opened and its first entries read, to see that it can be read. Copies the path and
// its NUL into buffer of *bufferSize bytes and returns NO_ERROR; else ERROR_INVALID_DRIVE (a number
// past the table, a directory that is not there), ERROR_NOT_READY (the drive is no longer mounted,
// or it does not answer), ERROR_NOT_DOS_DISK, ERROR_DRIVE_LOCKED, the errno of another failure, or
// ERROR_BUFFER_OVERFLOW with the size needed in *bufferSize; ERROR_INVALID_PARAMETER for a
// null buffer or size. The buffer is written only on success.
APIRET DosQueryCurrentDir(ULONG driveNumber, char* buffer, ULONG* bufferSize);
