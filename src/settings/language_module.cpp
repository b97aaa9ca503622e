#include "settings/language_module.h"

#include "base/globals.h"
#include "platform/dos/module.h"
#include "settings/program_files.h"

#include <cstdio>

LanguageModuleLoad loadLanguageModule(PCSZ name) {
    if (languageModuleHandle != 0) {
        DosFreeModule(languageModuleHandle);
        languageModuleHandle = 0;
    }
    // Formed as a string, so that a long directory and name are never cut into another file;
    // found ignoring case, as the settings notebook stores "English" for english.dll.
    LanguageModuleLoad load;
    load.fileName = programFilePath(name, ".dll");
    load.rc = DosLoadModule(nullptr, 0, load.fileName.c_str(), &languageModuleHandle);
    return load;
}

std::string languageModuleErrorText(const LanguageModuleLoad& load) {
    constexpr const char* Format =
        "Could not (re)load Tarvo resource module '%s' (DosLoadModule() return code %d). "
        "Delete TARVO.INI and start Tarvo again. If this does not help, please report it to the "
        "Tarvo developers.";
    int length = std::snprintf(nullptr, 0, Format, load.fileName.c_str(), int(load.rc));
    std::string text(std::size_t(length), '\0');
    std::snprintf(text.data(), text.size() + 1, Format, load.fileName.c_str(), int(load.rc));
    return text;
}
