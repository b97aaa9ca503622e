// The loop of every tarvo-cli file command over its PATH arguments.
#pragma once

#include "cli/file_walk.h"

#include <functional>
#include <string>
#include <vector>

// Calls onFile for every file that paths name (directories expanded), and onMissing for a
// path that does not exist (when onMissing is empty, the path is reported as missing). A path
// that is neither a file nor a directory, a "*.mp3" of a tree that is not a regular file, a
// path longer than 259 bytes and what a walk could not read are reported, one line each. Once a
// write to standard output has failed, no further file is handed on. A run longer than a second
// counts its files on a terminal (progress_line.h). Returns ExitSuccess when
// every call returned true and nothing was reported, else ExitFailure.
int forEachNamedFile(const std::vector<std::string>& paths,
                     const std::function<bool(const std::string&)>& onFile,
                     const std::function<bool(const std::string&)>& onMissing = {});
// As forEachNamedFile, onFile given the whole NamedPath of each file (seenRegular with it) and
// where to find it: its name in its folder, which stays open while the files that follow
// share it (the descriptor is valid only during the call).
int forEachNamedPath(const std::vector<std::string>& paths,
                     const std::function<bool(const NamedPath&, FileInFolder)>& onFile,
                     const std::function<bool(const std::string&)>& onMissing = {});
// Reports what named is when it is not a file (one line, as forEachNamedFile does) and returns
// false; true for a File.
bool reportNotAFile(const NamedPath& named);

// Walks paths as forEachNamedPath does, handing on only the regular files and telling nothing,
// until onFile returns false. For a look at every file before any is changed.
void forEachFileQuietly(const std::vector<std::string>& paths,
                        const std::function<bool(const NamedPath&, FileInFolder)>& onFile);
