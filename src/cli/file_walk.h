// The files that the PATH arguments of tarvo-cli name.
#pragma once

#include "audio/audio_file.h"

#include <functional>
#include <string>
#include <vector>

class WorkPool;

// What one PATH argument named.
struct NamedPath {
    std::string path;
    enum Kind {
        File,       // a regular file (following links) whose path fits a list entry
        Missing,    // nothing is there
        Other,      // given: neither a regular file nor a directory; or a failure (error)
        NotRegular, // in a walk: a "*.mp3" that is not a regular file (a FIFO, a device ...)
        TooLong,    // a file whose path is longer than the 259 bytes of a list entry
    } kind;
    int error; // errno of a failed status query or of what a walk could not read, else 0
    // File: a regular file was seen there (a status query of a path given alone, a walk's
    // directory entry), so a load may leave out its own look before opening; what took the
    // name since is caught by the load's open, which follows no link, and its status check.
    bool seenRegular = false;
};

// Expands argument: a directory becomes every "*.mp3" (any case) of its tree, walked as the
// file list scans it (walkTree: subdirectories first, hidden entries skipped, link cycles
// ended), files, entries that are not regular files and paths too long for a list entry
// sorted byte-wise together, followed by each directory or entry of the tree that could not
// be read (as Other, with its errno); any other path is returned alone, as File, TooLong,
// Missing or Other. Paths are kept exactly as given ("dir" and "dir/" give the same names:
// one "/" is added when the directory does not end with one).
std::vector<NamedPath> expandPath(const std::string& argument);
// The same, the status of argument asked as at says (argument as a name in its folder).
std::vector<NamedPath> expandPath(const std::string& argument, FileInFolder at);
// The same into found, which the caller keeps from argument to argument: what it held is
// replaced, and a path given alone goes into the memory of the path found before it.
void expandPathInto(const std::string& argument, FileInFolder at, std::vector<NamedPath>& found);
// What the argument named.path names when it is no directory: named becomes what expandPath
// returns for it alone, and the result is false; true, with named unchanged, for a directory.
// The status is asked as at says.
bool namesDirectory(FileInFolder at, NamedPath& named);

// The walk of expandPath over a directory, with what it finds told as it is found, in the
// order expandPath returns it (the files, entries that are not regular files and paths too
// long as NamedPaths in the byte order of their paths, then what could not be read): the
// caller can start on each as it comes. pool (may be nullptr) reads directories ahead.
void walkNamedPaths(const std::string& directory, WorkPool* pool,
                    const std::function<void(NamedPath&&)>& found,
                    const std::function<bool()>& goOn = {});
