#include "cli/cli_startup.h"

#include "audio/stream_names.h"
#include "base/globals.h"
#include "base/options.h"
#include "base/resource_string.h"
#include "cli/audio_messages.h"
#include "cli/cli_report.h"
#include "platform/dos/module.h"

#include <string>

namespace {

// tarvo-cli always speaks English, and reads the genres file the program ships with.
constexpr const char* ModuleFile = "english.dll";
constexpr const char* GenresFile = "genres.txt";

} // namespace

void findProgramDirectory(char* argv0) {
    char* arguments[] = {argv0, nullptr};
    parseOptions(1, arguments);
}

CliSession::CliSession(char* argv0) {
    findProgramDirectory(argv0);
    if (!loadLanguageModule())
        return;
    fillStreamNames([](ULONG id) { return ResourceString(id).text; });
    readGenres();
}

CliSession::~CliSession() {
    if (languageModuleHandle != 0)
        DosFreeModule(languageModuleHandle);
    languageModuleHandle = 0;
}

bool CliSession::loadLanguageModule() {
    std::string fileName = std::string(programDirectory) + ModuleFile;
    APIRET rc = DosLoadModule(nullptr, 0, fileName.c_str(), &languageModuleHandle);
    moduleLoaded = rc == NO_ERROR;
    if (!moduleLoaded) {
        languageModuleHandle = 0;
        reportFileError(fileName, "the language module cannot be loaded (return code " +
                                      std::to_string(rc) + ")");
    }
    return moduleLoaded;
}

void CliSession::readGenres() {
    for (const std::string& text :
         genresReadTexts(genreList.readFile(GenresFile, programDirectory)))
        reportFileError(GenresFile, text);
}
