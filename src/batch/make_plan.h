// Plans over a list of files: each file read once (the step that may run for many files at a
// time), then planned from what was read, in the order of the list.
#pragma once

#include "audio/audio_file.h"
#include "batch/plan.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct RenameRule;
struct TagRule;

// The files of a list as their loads found them, in list order, their streams closed (an
// object for every path, also for one that could not be read).
using ReadFiles = std::vector<std::unique_ptr<AudioFile>>;

// What a plan reads of a file beyond what its load finds (the texts of its ID3v2 tag): called
// with the file's place in the list and the file, its stream still open, once for each file.
using FileLoaded = std::function<void(std::size_t index, const AudioFile& file)>;

// Loads each of paths in turn, files with an ID3v2 tag as id3v2Files says; reading, when
// given, is called with each path before it is read, loaded after it was. Nothing is written;
// no file stays open.
ReadFiles readFiles(const std::vector<std::string>& paths, Id3v2Files id3v2Files,
                    const std::function<void(const std::string&)>& reading = {},
                    const FileLoaded& loaded = {});

// The plans of the three commands over files (planTagWrite, planTagRemoval, planFileRename for
// each, in order), read again in the run as they were read here. A plan can be made again from
// the same files with another rule.
Plan planTagWrites(const ReadFiles& files, const TagRule& rule);
Plan planTagRemovals(const ReadFiles& files);
Plan planRenames(const ReadFiles& files, const RenameRule& rule);

// The plans of one file's Save and Remove tag (the window's shown file, tarvo-cli tag
// --from-id3v2's), from file as it was read (its tag fields may hold edits since: the old tag
// is taken from its bytes): tag written with pad (its comment expanded already), left alone
// where the file is locked or the 128 bytes would stay the same; the tag removed, left alone
// where it has none or is locked.
Plan planSavingTag(const AudioFile& file, const Id3v1Tag& tag, TagPadding pad);
Plan planRemovingTag(const AudioFile& file);
