/*
 * Builds the journal's path from the environment, falling back to the user database for the home
 * folder, and makes the folders above it. An empty path means that no absolute folder was found.
 */
#include "journal/journal_location.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The value of an environment variable when it is an absolute path.
const char* absoluteFrom(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

std::string homeFolder() {
    if (const char* home = absoluteFrom("HOME"))
        return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/' ? user->pw_dir : "";
}

} // namespace

std::string journalPath() {
    if (const char* state = absoluteFrom("XDG_STATE_HOME"))
        return std::string(state) + "/tarvo/journal";
    std::string home = homeFolder();
    return home.empty() ? "" : home + "/.local/state/tarvo/journal";
}

int makeJournalFolders(const std::string& path, std::string& folder) {
    // The search starts past the leading '/' and cuts at each later one: for /a/b/journal it makes
    // /a, then /a/b, and leaves journal itself alone.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    struct stat status;
    if (folder.empty())
        return 0;
    if (stat(folder.c_str(), &status) != 0)
        return errno;
    // mkdir gives EEXIST for a plain file too, so the type is checked here.
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}
