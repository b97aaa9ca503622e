// Planning renames after a name template, one file at a time in the order of the list.
#pragma once

#include "batch/plan.h"
#include "platform/os2types.h"

#include <string>

class AudioFile;
class GenreList;
class NameNumbers;
class PlannedRenames;
struct CodePage;

struct RenameRule {
    std::string templateText = "$T";
    bool replaceSpaces = true;
    USHORT limit = 0;                  // of the new name with its extension; 0 = none
    const GenreList* genres = nullptr; // required
    const CodePage* tagPage = nullptr; // the tag character set the tag texts are read in
};

// What renaming file after rule would do, seeing the names as the renames planned before it
// (recorded in names, in list order) leave them; a planned rename is recorded there too, and
// the numbers given to taken names in numbers. A file that has its name already only gets it
// recorded in .LONGNAME where that lacks it (RecordName). Left alone: a file that was not read,
// whose template takes no text of its own tag (takesNoTagText), that has its name already and
// recorded, or for which no usable name is found.
PlannedFile planFileRename(const AudioFile& file, const RenameRule& rule, PlannedRenames& names,
                           NameNumbers& numbers);
