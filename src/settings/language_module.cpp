#include "settings/language_module.h"

#include "base/globals.h"
#include "app/show_error.h"
#include "platform/dos/module.h"

#include <cstdlib>
#include <string>

void loadLanguageModule(PCSZ name) {
    if (languageModuleHandle != 0) {
        DosFreeModule(languageModuleHandle);
        languageModuleHandle = 0;
    }
    // Formed as a string, so that a long directory and name are never cut into another file.
    std::string fileName = std::string(programDirectory) + (name ? name : "") + ".dll";
    char failName[PathBufferSize] = "";
    APIRET rc = DosLoadModule(failName, sizeof failName, fileName.c_str(), &languageModuleHandle);
    if (rc == NO_ERROR)
        return;
    showError("ERROR",
              "Could not (re)load Tarvo resource module '%s' (DosLoadModule() return code %d). "
              "Delete TARVO.INI and start Tarvo again. If this does not help, please report it "
              "to the Tarvo developers.",
              fileName.c_str(), static_cast<int>(rc));
    std::exit(1);
}
