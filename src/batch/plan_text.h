// The words of plans and of their runs, from the string table of the language module (the
// window's language, English for tarvo-cli): one line a file, for the window's lists and for
// tarvo-cli's output alike. Lines hold the listed path as its bytes stand and everything else
// as UTF-8: tag texts decoded from the tag character set, genres by name.
#pragma once

#include "batch/plan.h"

#include <string>

class GenreList;
struct CodePage;
struct FileResult;

// What the texts of a plan are shown with.
struct PlanShow {
    const GenreList* genres = nullptr; // genre names (nullptr: numbers)
    const CodePage* tagPage = nullptr; // the tag character set (nullptr: bytes as they stand)
};

// The line of one planned file: "PATH -> NEW PATH" for a rename, "PATH: Title "A" -> "B", ..."
// for a tag write, "PATH: the tag is removed ..." or "PATH: left as it is: REASON".
std::string planLine(const PlannedFile& planned, PlanCommand command, const PlanShow& show);
// Why the file is left alone (reason of planned), or "".
std::string leaveText(const PlannedFile& planned, PlanCommand command);
// "Files that change: N. Left as they are: M."
std::string planSummary(const PlanCounts& counts);

// A field's name as the plan lines give it.
std::string fieldName(TagField field);
// The text of a field value as the plan lines show it: a text decoded (in double quotes), a
// genre by its name, a track as its number; "(none)" for no genre or track 0.
std::string fieldValueText(const FieldChange& change, bool newValue, const PlanShow& show);

// What went wrong with the run of planned (result), or "" when it went as planned: "PATH:
// REASON". quietLongName: a .LONGNAME attribute that could not be written is not told.
std::string resultLine(const PlannedFile& planned, const FileResult& result, bool quietLongName);
