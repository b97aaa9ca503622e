// A walk over a directory tree, depth first: each directory's subdirectories before the files
// of the directory itself, so that a tree is listed the way the directory search finds it.
//
// Symbolic links are followed. Entries whose names begin with "." are hidden and not walked
// ("." and ".." among them). A directory that is being walked already (its device and inode
// are those of a directory on the way down from the start) is not entered again, so every
// link cycle ends. Entries that vanish or whose links dangle are passed over; every other
// failure is told with its errno. Only regular files are told as files: a FIFO, socket or
// device of a matching name (also behind a link) is told apart. Within one directory entries
// come in the order the file system lists them.
//
// Each directory is opened and read once. What an entry is comes from the type its directory
// entry carries; only links and entries of a type the file system does not tell cost a status
// query, so a walk costs about what find(1) does. (A file bound over another with a bind mount
// is told by the type of the one below; opening what a walk tells stays the opener's check.)
#pragma once

#include <string>

// What a walk reports. Paths are formed from the start as given: a directory, one "/" unless
// the directory ends with one, then the entry's name.
class TreeVisitor {
public:
    virtual ~TreeVisitor() = default;
    // The walk is about to read directory (the start first). Returning false passes over the
    // directory and everything below it. The default: every directory is read.
    virtual bool enterDirectory(const std::string& directory);
    // A file of the directory last entered whose name matches the pattern; told after every
    // subdirectory of that directory has been walked.
    virtual void file(const std::string& path) = 0;
    // A directory whose entries could not be read (or, EACCES, may be listed but not searched),
    // with the errno of the failure; what could be read of it is walked still. The default:
    // nothing.
    virtual void unreadableDirectory(const std::string& directory, int error);
    // An entry whose name matches the pattern but that is not a regular file (a FIFO, a socket,
    // a device, also behind a link); it is never told as a file. Told with the files of its
    // directory. The default: nothing.
    virtual void notRegularFile(const std::string& path);
    // An entry whose status could not be read for another reason than its absence (a link
    // loop, say), with the errno of the failure. The default: nothing.
    virtual void unreadableEntry(const std::string& path, int error);
};

// Walks the tree below start (a directory) and tells visitor about it; pattern chooses the
// files as the directory search's patterns do (platform/dos/name_pattern.h).
void walkTree(const std::string& start, const char* pattern, TreeVisitor& visitor);
