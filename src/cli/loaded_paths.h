// The loop of tarvo-cli's reading commands over their PATH arguments, with many files in
// flight: a pool's workers look at the arguments, read the directories of the trees and load
// the files ahead of the command, which gets each loaded file on its own thread, in the order
// and with the reports of reading one file after another (forEachNamedPath).
#pragma once

#include "cli/file_walk.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class StatusWriteCheck;
class WorkPool;

// How the files are loaded.
struct LoadedPathsWay {
    WorkPool* pool = nullptr;             // its workers read ahead; nullptr: one file after another
    std::size_t ahead = 1;                // files between the workers and the command, at most
    bool loadMissing = false;             // a path that names nothing is loaded too (its
                                          // AudioFile says Missing); else it is reported
    bool closeStreams = false;            // each file is closed once loaded: its fields are used
    StatusWriteCheck* byStatus = nullptr; // readOnly from the status (AudioFile::loadAnother)
    Id3v2Files id3v2Files = Id3v2Files::Locked; // what becomes of the ID3v1 tag beside one
};

// Calls onLoaded for every file that paths name (directories expanded), loaded as a walk
// found it (without the look before the open for what was seen regular), in the order of
// forEachNamedPath; what is not a file is reported in its place as forEachNamedPath reports
// it. The AudioFile is the loop's, valid during the call. Once a write to standard output has
// failed, nothing more is handed on or reported; a run longer than a second counts its files on
// a terminal (progress_line.h). Returns ExitSuccess when every call returned true and nothing
// was reported, else ExitFailure.
int forEachLoadedPath(const std::vector<std::string>& paths, const LoadedPathsWay& way,
                      const std::function<bool(const NamedPath&, AudioFile&)>& onLoaded);
