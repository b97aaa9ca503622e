// Process-wide values, set once during start-up (options) and read everywhere else.
#pragma once

#include "platform/os2types.h"

// Longest path or file name the system handles, and the buffer that holds it.
constexpr int MaxPathLength = 259;
constexpr int PathBufferSize = 260;

// The program's name and version: the main window's title whenever no long operation runs.
constexpr const char* ProgramTitle = "Tarvo 2.52";

// Directory of the executable, ending with "/" whenever it is not empty.
extern char programDirectory[PathBufferSize];
// Directory given with -i, or empty.
extern char profileDirectory[PathBufferSize];
// -f: bytes after the text of tag fields are written as spaces instead of zeros.
extern BOOL fillWithSpaces;
// -e: a failure to write the .LONGNAME attribute after a rename is not reported.
extern BOOL quietLongName;
// The file or directory to load at start, or nullptr.
extern const char* startPath;
// Anchor block of the main thread.
extern HAB anchorBlock;
// The language module resources are loaded from; 0 means the executable itself.
extern HMODULE languageModuleHandle;
