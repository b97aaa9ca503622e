// DosFindFirst, DosFindNext, DosFindClose: directory search over readdir.
//
// A search lists the entries of one directory whose names match a pattern of "*" (any run of
// characters) and "?" (any one character), compared without regard to ASCII letter case, so
// "*.mp3" also finds "LOUD.MP3". Symbolic links are followed: an entry has the attributes of
// what it points to, and a dangling link is not listed. A name beginning with "." is hidden
// (except "." and "..", which are listed as directories); there are no system files. A
// directory that an open search is walking is not listed again inside another search, so a
// walk that keeps the searches of the directories above open ends every link cycle.
#pragma once

#include "platform/os2types.h"

using HDIR = ULONG;

// Search handles: HDIR_CREATE asks for a new one; HDIR_SYSTEM is the one fixed handle.
constexpr HDIR HDIR_CREATE = 0xFFFFFFFF;
constexpr HDIR HDIR_SYSTEM = 1;

// Attribute bits of an entry, and of the attribute argument. The low byte of the argument
// names the attributes an entry may have (hidden, system and directory entries are listed
// only when asked for; read-only and archived ones always), the high byte (MUST_HAVE_*) those
// it must have.
constexpr ULONG FILE_NORMAL = 0x0000;
constexpr ULONG FILE_READONLY = 0x0001;
constexpr ULONG FILE_HIDDEN = 0x0002;
constexpr ULONG FILE_SYSTEM = 0x0004;
constexpr ULONG FILE_DIRECTORY = 0x0010;
constexpr ULONG FILE_ARCHIVED = 0x0020;
constexpr ULONG MUST_HAVE_READONLY = FILE_READONLY << 8;
constexpr ULONG MUST_HAVE_HIDDEN = FILE_HIDDEN << 8;
constexpr ULONG MUST_HAVE_SYSTEM = FILE_SYSTEM << 8;
constexpr ULONG MUST_HAVE_DIRECTORY = FILE_DIRECTORY << 8;
constexpr ULONG MUST_HAVE_ARCHIVED = FILE_ARCHIVED << 8;

// Information level of the result records.
constexpr ULONG FIL_STANDARD = 1;

// Return codes of the search functions.
constexpr APIRET NO_ERROR = 0;
constexpr APIRET ERROR_PATH_NOT_FOUND = 3;
constexpr APIRET ERROR_ACCESS_DENIED = 5;
constexpr APIRET ERROR_INVALID_HANDLE = 6;
constexpr APIRET ERROR_NO_MORE_FILES = 18;
constexpr APIRET ERROR_INVALID_PARAMETER = 87;
constexpr APIRET ERROR_BUFFER_OVERFLOW = 111;
constexpr APIRET ERROR_INVALID_LEVEL = 124;

// Longest name of one directory entry, with its NUL.
constexpr int CCHMAXPATHCOMP = 256;

// One entry found (level FIL_STANDARD).
struct FILEFINDBUF3 {
    ULONG oNextEntryOffset;       // 0: each call returns one entry
    ULONG cbFile;                 // size in bytes (low 32 bits; 0 for directories)
    ULONG cbFileAlloc;            // bytes allocated on disk (low 32 bits)
    ULONG attrFile;               // FILE_* bits
    UCHAR cchName;                // length of achName without its NUL
    CHAR achName[CCHMAXPATHCOMP]; // the entry's name, NUL-terminated
};

// Starts a search for fileSpec (a directory, "/", then the pattern; a spec without "/"
// searches the current directory). *dir is HDIR_CREATE for a new handle (set on success) or a
// handle to reuse. Returns the first entry in findBuf with *searchCount 1, and NO_ERROR; or
// ERROR_NO_MORE_FILES when nothing matches, ERROR_PATH_NOT_FOUND / ERROR_ACCESS_DENIED when
// the directory cannot be read, ERROR_BUFFER_OVERFLOW when bufLength is smaller than
// FILEFINDBUF3, ERROR_INVALID_LEVEL for another level. On failure no handle stays open.
APIRET DosFindFirst(PCSZ fileSpec, HDIR* dir, ULONG attribute, PVOID findBuf, ULONG bufLength,
                    ULONG* searchCount, ULONG infoLevel);
// Returns the next entry of the search dir (one per call), or ERROR_NO_MORE_FILES at its end,
// ERROR_ACCESS_DENIED / ERROR_PATH_NOT_FOUND when reading the directory fails,
// ERROR_INVALID_HANDLE for a handle that is not open.
APIRET DosFindNext(HDIR dir, PVOID findBuf, ULONG bufLength, ULONG* searchCount);
// Ends the search dir. ERROR_INVALID_HANDLE for a handle that is not open.
APIRET DosFindClose(HDIR dir);
