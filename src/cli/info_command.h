// tarvo-cli info [--json] PATH...: what the audio file model reads from each file.
#pragma once

#include <string>
#include <vector>

class AudioFile;
class GenreList;

// Runs the command on the words after "info", naming genres from genres; returns the exit
// status.
int runInfoCommand(const std::vector<std::string>& words, const GenreList& genres);

// One JSON object (one line, without its newline) with the keys path, fileMissing, readOnly,
// headerFound, versionCode, layer, bitRate, sampleRate, channelMode, jointStereo, emphasis,
// crcProtected, padding, privateBit, copyright, original, modeExtension, playingTime, hasTag,
// hasId3v2, id3v2Version, title, artist, album, year, comment, track, genre, genreName.
std::string infoJson(const AudioFile& file, const GenreList& genres);
// The human form: the path, then one line per stream property and tag field; control
// characters of the texts are shown as "?".
std::string infoText(const AudioFile& file, const GenreList& genres);
