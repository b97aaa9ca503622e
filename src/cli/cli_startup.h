// What tarvo-cli sets up before a command runs, and releases after it.
#pragma once

#include "audio/genre_list.h"

#include <memory>

// What a file command needs, released again when the session is destroyed.
class CliSession {
public:
    CliSession() = default;
    ~CliSession();
    // The console driver, the program directory (from argv0), the language module english.dll
    // beside the executable, the stream names and the genre list (genres.txt, as the program
    // reads it). False after a message on standard error when the language module cannot be
    // loaded: no command can run then.
    bool start(char* argv0);
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

private:
    std::unique_ptr<GenreList> genres;
};

// Only the console driver and the program directory, for commands that load nothing else.
void startConsole(char* argv0);
