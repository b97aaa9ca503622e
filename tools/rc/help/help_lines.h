// The lines of a help source, with its @include lines replaced by the lines of the files they
// name (resolved against the including file's directory).
#pragma once

#include "script.h"

#include <string>
#include <vector>

struct HelpLine {
    std::string text; // without its line end ("\n" or "\r\n")
    SourceLocation where;
};

struct HelpLines {
    std::vector<HelpLine> lines;
    std::vector<std::string> files; // every file read, the top one first
    std::string error;              // "file:line: reason" when reading failed
};

// Reads the file and its includes. Refused: a file that cannot be read, text that is not
// UTF-8, an @include without one quoted name, a file that includes itself, deep nesting.
HelpLines readHelpLines(const std::string& path);
// The same for a source held in memory (includes resolve against name's directory).
HelpLines readHelpText(const std::string& name, const std::string& text);
