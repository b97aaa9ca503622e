// Loading the language module, the resource library of every text and window of the program.
#pragma once

#include "platform/os2types.h"

// Releases the module languageModuleHandle holds (unless it is 0), then loads
// programDirectory + name + ".dll" into languageModuleHandle. When that fails, shows an error
// box naming the file and the return code and ends the process with exit status 1; it does not
// return then.
void loadLanguageModule(PCSZ name);
