// tarvo-cli tag --from-id3v2: the texts of each file's ID3v2 tag as the fields of its ID3v1 tag.
#pragma once

#include "platform/os2types.h"

#include <string>

class AudioFile;
class GenreList;
struct CodePage;

// The option, which also tags files with an ID3v2 tag whatever the profile says.
inline constexpr const char* FromId3v2Option = "--from-id3v2";

// Puts the texts of file's ID3v2 tag, converted into tagPage, into file.tag (the fields the
// tag has no text for keep theirs; keptTrack is the track the tag is written with when the
// ID3v2 tag gives none). Returns why the file is refused, "" when it is not: it has no ID3v2
// tag, or a text holds characters tagPage cannot hold (nothing is then changed). Tells on
// standard error what was cut at a field's limit and what an ID3v1 tag cannot hold (a genre
// the genres file does not name, a track above 255), which is left out.
std::string copyFromId3v2(AudioFile& file, const CodePage& tagPage, const GenreList& genres,
                          USHORT keptTrack);
