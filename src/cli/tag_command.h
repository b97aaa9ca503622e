// tarvo-cli tag and strip: writing and removing the ID3v1 tag of files.
#pragma once

#include <string>
#include <vector>

class GenreList;

// tag [-f] [--id3v2-files] [--from-id3v2 | --from-name PATTERN [--keep-underscores]]
// [--title T] [--artist A] [--album L] [--year Y] [--comment C [--expand-codes]]
// [--genre N|NAME] [--track N] [--dry-run] [--json] PATH...: the given fields replace the
// file's values, the others stay, then the tag is written (-f pads with spaces), as planned.
// With --from-id3v2 each file's ID3v2 texts, with --from-name what PATTERN reads of its name
// and folders ("_" as a space unless --keep-underscores), go under the given fields; files
// with an ID3v2 tag are tagged for --from-id3v2, and a file without one, or whose name does
// not match, is refused. The comment is written as it stands;
// only with --expand-codes are the $-codes of the given comment expanded over the file (a
// comment read from the file is never expanded). Values too long for their field (a comment
// beside a given track: 28 bytes), a track outside 0..255, an unknown genre (a number, or a
// name of genres), --expand-codes without --comment, --from-name beside --from-id3v2 and
// --keep-underscores without --from-name are usage errors; a comment longer than 28 bytes for
// a file that keeps its track is refused for that file.
int runTagCommand(std::vector<std::string> words, const GenreList& genres);

// strip PATH...: removes the ID3v1 tag of each file.
int runStripCommand(std::vector<std::string> words, const GenreList& genres);
