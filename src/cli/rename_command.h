// tarvo-cli rename [--template T] [--limit N] [--keep-spaces] [-e] [--dry-run] PATH...
#pragma once

#include <string>
#include <vector>

class GenreList;

// Renames each file after its tag with the template (default "$T"), the limit of the new
// name with extension (1..260; default none), spaces replaced by "_" unless --keep-spaces.
// Prints "OLD -> NEW" for each file that has its new name, and the reason for each that does
// not. A .LONGNAME attribute that could not be written is told (naming the file and that the
// rename was done) and makes the status 1; -e leaves it untold and not counted. --dry-run
// prints the same lines for what the rename would do (each file seeing the names the ones
// before it would take) and changes nothing.
int runRenameCommand(std::vector<std::string> words, const GenreList& genres);
