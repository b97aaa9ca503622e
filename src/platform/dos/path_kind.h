// What a path names, for those that take a path from outside (the command line, a drop) and
// must tell a file from a directory from anything else before they read it.
#pragma once

// The kinds a path can name, as its status says after following symbolic links.
enum class PathKind {
    regularFile, // an ordinary file
    directory,   // a directory
    other,       // a device, a pipe, a socket: nothing to read as a file or to walk
    unreadable,  // no status: missing, a dangling link, no permission on the way there
};

struct PathStatus {
    PathKind kind;
    int error; // the errno of the status query when unreadable, else 0
};

// Queries the status of path (following links) without opening it, so that a pipe or a
// device is never read; a status that was read carries no error number.
PathStatus queryPathKind(const char* path);
