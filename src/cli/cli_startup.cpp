#include "cli/cli_startup.h"

#include "base/globals.h"
#include "base/options.h"
#include "audio/stream_names.h"
#include "cli/console_driver.h"
#include "platform/dos/module.h"
#include "settings/language_module.h"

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

CliSession::CliSession(char* argv0) {
    startConsole(argv0);
    loadLanguageModule("english");
    fillStreamNames();
    genres = std::make_unique<GenreList>("genres.txt");
    setCurrentGenreList(genres.get());
}

CliSession::~CliSession() {
    setCurrentGenreList(nullptr);
    genres.reset();
    if (languageModuleHandle != 0)
        DosFreeModule(languageModuleHandle);
    languageModuleHandle = 0;
}
