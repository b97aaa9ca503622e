/*
 * Sets up a command's surroundings in a fixed order: the language module, then the stream names
 * taken from its strings, then the genre list, which is read with programDirectory and so needs
 * that to be known first. A module that does not load stops the sequence, while trouble with the
 * genres file is only reported. The module handle is a global, so two sessions should not overlap.
 */
#include "cli/cli_startup.h"

#include "audio/stream_names.h"
#include "base/globals.h"
#include "base/options.h"
#include "base/resource_string.h"
#include "cli/audio_messages.h"
#include "cli/cli_report.h"
#include "platform/dos/module.h"
#include "settings/language_module.h"

#include <string>

namespace {

// tarvo-cli speaks English, and reads the genres file the program ships with, unless a
// command takes them from the profile.
constexpr const char* Language = "english";
constexpr const char* GenresFile = "genres.txt";

} // namespace

// parseOptions gets a command line of the program's name alone, closed by a null as argv is, so it
// sees no options.
void findProgramDirectory(char* argv0) {
    char* arguments[] = {argv0, nullptr};
    parseOptions(1, arguments);
}

CliSession::CliSession(char* argv0) {
    findProgramDirectory(argv0);
    start(Language, GenresFile);
}

CliSession::CliSession(const std::string& language, const std::string& genresFile) {
    start(language, genresFile);
}

void CliSession::start(const std::string& language, const std::string& genresFile) {
    // ready() stays false, and neither stream names nor genres are filled in.
    if (!loadModule(language))
        return;
    fillStreamNames([](ULONG id) { return ResourceString(id).text; });
    readGenres(genresFile);
}

CliSession::~CliSession() {
    if (languageModuleHandle != 0)
        DosFreeModule(languageModuleHandle);
    languageModuleHandle = 0;
}

bool CliSession::loadModule(const std::string& language) {
    LanguageModuleLoad load = loadLanguageModule(language.c_str());
    moduleLoaded = load.loaded();
    if (!moduleLoaded)
        reportFileError(load.fileName, "the language module cannot be loaded (return code " +
                                           std::to_string(load.rc) + ")");
    return moduleLoaded;
}

void CliSession::readGenres(const std::string& genresFile) {
    for (const std::string& text :
         genresReadTexts(genreList.readFile(genresFile.c_str(), programDirectory)))
        reportFileError(genresFile, text);
}
