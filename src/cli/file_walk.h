// The files that the PATH arguments of tarvo-cli name.
#pragma once

#include <string>
#include <vector>

// What one PATH argument named.
struct NamedPath {
    std::string path;
    enum Kind { File, Missing, Other } kind; // Other: neither a file nor a directory
    int error; // errno of a failed status query or of a directory that could not be read, else 0
};

// Expands argument: a directory becomes every "*.mp3" (any case) of its tree, walked as the
// file list scans it (walkTree: subdirectories first, hidden entries skipped, link cycles
// ended), sorted byte-wise, followed by each directory of the tree that could not be read (as
// Other); any other path is returned alone, as File, Missing or Other. Paths are kept exactly as
// given ("dir" and "dir/" give the same names: one "/" is added when the directory does not end
// with one).
std::vector<NamedPath> expandPath(const std::string& argument);
