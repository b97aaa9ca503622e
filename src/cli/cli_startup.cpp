#include "cli/cli_startup.h"

#include "audio/stream_names.h"
#include "base/globals.h"
#include "base/options.h"
#include "cli/cli_report.h"
#include "cli/console_driver.h"
#include "platform/dos/module.h"
#include "settings/language_module.h"

#include <string>

namespace {

ConsoleDriver& consoleDriver() {
    static ConsoleDriver driver;
    return driver;
}

} // namespace

void startConsole(char* argv0) {
    char* arguments[] = {argv0, nullptr};
    parseOptions(1, arguments);
    setCurrentDriver(&consoleDriver());
}

bool CliSession::start(char* argv0) {
    startConsole(argv0);
    LanguageModuleLoad load = loadLanguageModule("english");
    if (!load.loaded()) {
        std::string reason = "cannot load the language module (DosLoadModule() return code ";
        reportFileError(load.fileName, reason + std::to_string(load.rc) + ")");
        return false;
    }
    fillStreamNames();
    genres = std::make_unique<GenreList>("genres.txt");
    setCurrentGenreList(genres.get());
    return true;
}

CliSession::~CliSession() {
    setCurrentGenreList(nullptr);
    genres.reset();
    if (languageModuleHandle != 0)
        DosFreeModule(languageModuleHandle);
    languageModuleHandle = 0;
}
