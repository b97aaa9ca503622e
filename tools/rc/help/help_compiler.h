// Compiling a help source into a help library file, checked against the help tables of its
// language module.
#pragma once

#include <optional>
#include <string>
#include <vector>

// A file to read, or (with text) one held in memory under that name.
struct HelpInput {
    std::string name;
    std::optional<std::string> text;
};

struct HelpCompileResult {
    bool ok = false;
    std::vector<unsigned char> library; // the help library file, when ok
    std::string error;                  // "file:line: reason", when not ok
    std::vector<std::string> files;     // every file read (help source first), for dependencies
};

// Reads the help source (help_source.h). With a module, also compiles the module's resource
// script and refuses, at the entry's line, a help table entry whose panel the source lacks.
HelpCompileResult compileHelp(const HelpInput& source, const std::optional<HelpInput>& module);
