// Finding a name for a file that no other file has, in its own folder: the wanted name, else
// that name numbered "_1", "_2", ... Internal to the naming room.
#pragma once

#include "naming/rename_by_template.h"

#include <string>

// Directory (with its "/"), base name and extension (with its dot) of a path.
struct PathParts {
    std::string directory;
    std::string base;
    std::string extension;
};

// Splits path; the extension begins at the last dot of the file name unless that dot is its
// first character.
PathParts splitPath(const std::string& path);

// Cuts name to at most length bytes, never inside a UTF-8 sequence.
void cutName(std::string& name, std::size_t length);

// The first candidate for the file at path (in parts.directory, with parts.extension) that is
// free: name, else name numbered, cut further from its end under limit (0: none) until the
// number fits. Renamed with that candidate; AlreadyNamed when the candidate is the file itself
// (also through a file system that does not tell letter case apart); TakenBySameFile with the
// candidate when it is another hard link of the file; PathTooLong, NoFreeName with the
// candidate last tried. Names are taken as the renames planned before (when given)
// leave them. numbers (when given) is where the search for a taken name starts, and notes the
// number this search gives out.
RenameResult findFreeName(const PathParts& parts, const std::string& name, USHORT limit,
                          const std::string& path, const PlannedRenames* before,
                          NameNumbers* numbers);
