// tarvo-cli's words for what the audio file model reports. Each text is the reason part of a
// "tarvo-cli: PATH: reason" line on standard error; an empty text means there is nothing to say.
#pragma once

#include "audio/audio_results.h"
#include "audio/genre_list.h"

#include <string>
#include <vector>

class AudioFile;

// A file that could not be loaded: missing, or there but unopenable (with the system's reason).
std::string loadFailureText(const LoadResult& result);
// The warning of a file that was read but holds no valid MPEG audio frame header.
std::string loadWarningText(const LoadResult& result);
// Why a tag was not written ("" when it was).
std::string tagWriteFailureText(const TagWriteResult& result);
// Why a tag was not removed ("" when the file has none afterwards).
std::string tagRemoveFailureText(const TagRemoveResult& result);
// Why .LONGNAME was not recorded after a rename ("" when it was, or the rename failed); with
// oldPath, the text says what the file was renamed from.
std::string longNameFailureText(const FileRenameResult& result, const std::string& oldPath = "");
// The lines about the genres file: why it could not be read, or one per number defined again.
std::vector<std::string> genresReadTexts(const GenresReadResult& result);

// Prints the warning of a load (loadWarningText) for file, when there is one.
void reportLoadWarning(const AudioFile& file);
