// What tarvo-cli sets up before a command runs, and releases after it.
#pragma once

#include "audio/genre_list.h"

#include <string>

// The program directory (from argv0), the language module english.dll beside the executable,
// the stream names and the genre list (genres.txt, as the program reads it). What cannot be
// had is reported on standard error; without the language module no command may run.
// Destroying the session releases the module again.
class CliSession {
public:
    explicit CliSession(char* argv0);
    // The language module language.dll and the genres file genresFile, as a run of the
    // program with those settings loads them; the program directory is already known.
    CliSession(const std::string& language, const std::string& genresFile);
    ~CliSession();
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    // False when the language module could not be loaded (the reason has been printed).
    bool ready() const { return moduleLoaded; }
    const GenreList& genres() const { return genreList; }

private:
    void start(const std::string& language, const std::string& genresFile);
    bool loadModule(const std::string& language);
    void readGenres(const std::string& genresFile);

    GenreList genreList;
    bool moduleLoaded = false;
};

// Only the program directory, for commands that load nothing else.
void findProgramDirectory(char* argv0);
