// What tarvo-cli sets up before a command runs, and releases after it.
#pragma once

#include "audio/genre_list.h"

#include <memory>

// The console driver, the program directory (from argv0), the language module english.dll
// beside the executable (a module that cannot be loaded is reported and ends the process
// with exit status 1), the stream names and the genre list (genres.txt, as the program reads
// it). Destroying the session releases them again.
class CliSession {
public:
    explicit CliSession(char* argv0);
    ~CliSession();
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

private:
    std::unique_ptr<GenreList> genres;
};

// Only the console driver and the program directory, for commands that load nothing else.
void startConsole(char* argv0);
