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
//
// Given a pool, its workers read directories ahead of the walk, many at once (on a network
// share each read waits for round trips): a directory's subdirectories are read as soon as it
// has been, at most a few hundred ahead of what the walk has told. Everything is told on the
// caller's thread, in the same order as without a pool.
#pragma once

#include <string>

class WorkPool;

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
    // Asked before each directory is entered and, while the walk waits for a directory that a
    // worker reads, about every 50 ms. False ends the walk: nothing more is told, and the walk
    // returns once the reads in flight have ended. The default: true.
    virtual bool goOn();
};

// The order a walk tells what it finds in.
enum class WalkOrder {
    // Each directory's subdirectories, walked in the order the file system lists them, before
    // the directory's own files; every report in the place where it is found.
    asListed,
    // Files and entries that are not regular files in the byte order of their paths over the
    // whole tree (as sorting the paths would put them), each directory entered where its path
    // sorts; what could not be read (unreadableDirectory, unreadableEntry) after all of them,
    // in the order asListed tells it. So a caller that wants the paths sorted can use each
    // file as it comes.
    byPath,
};

// Walks the tree below start (a directory) and tells visitor about it in order; pattern
// chooses the files as the directory search's patterns do (platform/dos/name_pattern.h).
// pool (which outlives the call): its workers read the directories ahead of the walk; nullptr:
// each directory is read on this thread when the walk reaches it.
void walkTree(const std::string& start, const char* pattern, TreeVisitor& visitor,
              WorkPool* pool = nullptr, WalkOrder order = WalkOrder::asListed);
