// Compiling a resource script into a library.
#pragma once

#include "library.h"
#include "script.h"

#include <string>
#include <vector>

// Reads every statement of the opened script into the library and finishes it. False when the
// script is refused; script.error() then says "file:line: reason".
bool compileScript(Script& script, Library& library);

struct CompileResult {
    bool ok = false;
    std::vector<unsigned char> library; // the library file, when ok
    std::string error;                  // "file:line: reason", when not ok
    std::vector<std::string> files;     // every script file read, the top one first
};

// Compiles the script file at path.
CompileResult compileFile(const std::string& path);
// Compiles a script held in memory (includes resolve against name's directory).
CompileResult compileText(const std::string& name, const std::string& text);
