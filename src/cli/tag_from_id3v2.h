// tarvo-cli tag --from-id3v2: the texts of each file's ID3v2 tag as the fields of its ID3v1 tag.
#pragma once

#include "batch/plan.h"

#include <string>

struct CodePage;
struct Id3v1Copy;

// The option, which also tags files with an ID3v2 tag whatever the profile says.
inline constexpr const char* FromId3v2Option = "--from-id3v2";

// Tells on standard error, for the file at path, what of copy does not reach its tag as the
// ID3v2 tag has it: a text cut at its field's length, characters tagPage cannot hold (the file
// is refused for them), a genre the genres file does not name and a track above 255 (left
// out). Fields of given (given on the command line, which go over the copy) are not told.
void tellCopyNotes(const std::string& path, const Id3v1Copy& copy, const CodePage& tagPage,
                   FieldSet given);
