// The main window's words for what the audio file model reports: the error boxes of loading a
// file, of the tag commands and of the genres file.
#pragma once

#include "audio/audio_results.h"
#include "audio/genre_list.h"

#include <string>

class AudioFile;

// After a load of file: a file that exists but could not be opened (strings 35 and 36, the
// path and the error number); something other than a regular file (strings 9 and 104, the
// path and 0); with warnInvalidStream, a file without a valid frame header (strings 35 and
// 37, the path). Nothing for a missing file: the file list reports that one itself
// (reportCannotOpen), as it drops its entry.
void reportLoad(const AudioFile& file, bool warnInvalidStream);
// A path given to be listed that is neither a regular file nor a directory, or whose status
// cannot be read: strings 9 and 104, the path and the error number (0 when it was read).
void reportNotFileOrDirectory(const char* path, int error);
// A file that could not be opened, or is gone: strings 35 and 36, the path and the error number.
void reportCannotOpen(const std::string& path, int error);
// A tag that could not be written: strings 35 and 122, the path and the reason. A refusal
// (read-only, ID3v2) is silent.
void reportTagWrite(const TagWriteResult& result, const std::string& path);
// A tag that could not be removed: strings 35 and 36 (with the error number), 38 or 39 (also
// when another program held the file's lock), or 9 and 104 for a path that no longer names a
// regular file, each with the path. A refusal, or a trailer that is no longer a tag, is silent.
void reportTagRemove(const TagRemoveResult& result, const std::string& path);
// The genres file: strings 1 and 2 (the name as given, the error number) when it could not be
// read, else strings 1 and 102 (number, line) for each number defined again, in line order.
void reportGenresRead(const GenresReadResult& result, const char* fileName);
