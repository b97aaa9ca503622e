#include "base/options.h"

#include "base/globals.h"

#include <cstring>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

char programDirectory[PathBufferSize];
char profileDirectory[PathBufferSize];
BOOL fillWithSpaces = FALSE;
BOOL quietLongName = FALSE;
const char* startPath = nullptr;
HAB anchorBlock = 0;
HMODULE languageModuleHandle = 0;

namespace {

constexpr char ProfileName[] = "tarvo.ini";
// Longest directory that still leaves room for "/tarvo.ini" within a path.
constexpr size_t LongestDirectory = MaxPathLength - (sizeof ProfileName - 1) - 1;

// A -i directory too long for profileDirectory, kept whole: the profile it names is one that
// no run can use (SettingsRegistry refuses a name that long), as in a folder that does not
// exist. Empty when the leftmost -i fits, or there is none.
std::string tooLongProfileDirectory;

// Copies the first length bytes of text into programDirectory when they fit a profile path.
void setProgramDirectory(const char* text, size_t length) {
    programDirectory[0] = '\0';
    // The length counts the closing "/", hence the one extra: 250 bytes plus the 9 of the profile
    // name make 259, the longest path. Anything longer leaves the directory empty.
    if (length > LongestDirectory + 1)
        return;
    std::memcpy(programDirectory, text, length);
    programDirectory[length] = '\0';
}

// The directory of the running executable, for a program started through PATH.
void programDirectoryFromExe() {
    char exe[4096];
    // readlink writes no terminating zero, so one byte is held back for it.
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0) {
        programDirectory[0] = '\0';
        return;
    }
    exe[length] = '\0';
    const char* slash = std::strrchr(exe, '/');
    setProgramDirectory(exe, slash == nullptr ? 0 : static_cast<size_t>(slash - exe) + 1);
}

void findProgramDirectory(const char* argv0) {
    const char* slash = argv0 == nullptr ? nullptr : std::strrchr(argv0, '/');
    if (slash == nullptr) {
        programDirectoryFromExe();
        return;
    }
    setProgramDirectory(argv0, static_cast<size_t>(slash - argv0) + 1);
}

void applyOption(const char* argument) {
    if (strcasecmp(argument, "-f") == 0)
        fillWithSpaces = TRUE;
    if (strncasecmp(argument, "-i", 2) == 0) {
        const char* directory = argument + 2;
        bool fits = std::strlen(directory) <= LongestDirectory;
        std::strcpy(profileDirectory, fits ? directory : "");
        tooLongProfileDirectory = fits ? "" : directory;
    }
    if (strncasecmp(argument, "-e", 2) == 0)
        quietLongName = TRUE;
    if (argument[0] != '-')
        startPath = argument;
}

} // namespace

void parseOptions(int argc, char** argv) {
    profileDirectory[0] = '\0';
    tooLongProfileDirectory.clear();
    fillWithSpaces = FALSE;
    quietLongName = FALSE;
    startPath = nullptr;
    findProgramDirectory(argc > 0 ? argv[0] : nullptr);
    for (int i = argc - 1; i >= 1; --i) {
        if (argv[i] != nullptr)
            applyOption(argv[i]);
    }
}

const char* profilePath() {
    static std::string path;
    const std::string directory =
        tooLongProfileDirectory.empty() ? profileDirectory : tooLongProfileDirectory;
    struct stat status;
    path.clear();
    if (!directory.empty()) {
        path = directory + (directory.back() == '/' ? "" : "/");
    } else if (stat(ProfileName, &status) != 0) {
        path = programDirectory;
    }
    path += ProfileName;
    return path.c_str();
}
