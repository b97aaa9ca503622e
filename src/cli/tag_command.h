// tarvo-cli tag and strip: writing and removing the ID3v1 tag of files.
#pragma once

#include <string>
#include <vector>

class GenreList;

// tag [-f] [--title T] [--artist A] [--album L] [--year Y] [--comment C] [--genre N|NAME]
// [--track N] PATH...: the given fields replace the file's values, the others stay, then the
// tag is written (the comment expanded as a name template; -f pads with spaces). Values too
// long for their field, a track outside 0..255 and an unknown genre (a number, or a name of
// genres) are usage errors.
int runTagCommand(const std::vector<std::string>& words, const GenreList& genres);

// strip PATH...: removes the ID3v1 tag of each file.
int runStripCommand(const std::vector<std::string>& words, const GenreList& genres);
