// Loading the language module, the resource library of every text and window of the program.
#pragma once

#include "platform/os2types.h"

#include <string>

// What loading a language module came to.
struct LanguageModuleLoad {
    APIRET rc = 0;        // DosLoadModule's return code; 0 when the module was loaded
    std::string fileName; // the file it was loaded from, or that could not be loaded
    bool loaded() const { return rc == 0; }
};

// Caption of the error box of a module that could not be loaded; the text is
// languageModuleErrorText. Both are the program's own, not the module's.
constexpr const char* LanguageModuleErrorCaption = "ERROR";

// Releases the module languageModuleHandle holds (unless it is 0), then loads
// programDirectory + name + ".dll" into languageModuleHandle, the file's name matched ignoring
// letter case (programFilePath). Shows nothing: when the module
// cannot be loaded, languageModuleHandle stays 0 and the result says why; ending the run is
// the caller's.
LanguageModuleLoad loadLanguageModule(PCSZ name);

// The text of the error box for a module that could not be loaded: the file, the return code,
// and what the person can do.
std::string languageModuleErrorText(const LanguageModuleLoad& load);
