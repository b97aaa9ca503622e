// The names of a file's stream properties and genre, as templates and the list file show
// them: UnknownText where the name table or the genre list has no name.
#pragma once

#include "platform/os2types.h"

class AudioFile;
class GenreList;

const char* versionNameOf(const AudioFile& file);
const char* layerNameOf(const AudioFile& file);
const char* channelModeNameOf(const AudioFile& file);
const char* genreNameOf(const GenreList& genres, USHORT genre);
