// Command 65: the selected file handed to the player the person set, through the shell.
#include "app/error_reason.h"
#include "app/show_error.h"
#include "base/globals.h"
#include "base/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/file_list.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/player_command.h"
#include "mainwindow/string_ids.h"
#include "mainwindow/tag_edits.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The desktop's opener of a file with its default application, used when no player is set.
constexpr const char* DefaultOpener = "xdg-open";

// Whether an executable file of that name lies in one of the directories of PATH, as the
// shell would find it.
bool isInstalled(const char* program) {
    const char* searchPath = std::getenv("PATH");
    std::string_view rest = searchPath != nullptr ? searchPath : "/usr/bin:/bin";
    for (;;) {
        const std::size_t colon = rest.find(':');
        std::string directory(rest.substr(0, colon));
        std::string candidate = (directory.empty() ? "." : directory) + "/" + program;
        struct stat status = {};
        if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return true;
        if (colon == std::string_view::npos)
            return false;
        rest.remove_prefix(colon + 1);
    }
}

// The desktop entry that the installed Tarvo brings: the desktop's default for audio/mpeg
// when no player is installed.
constexpr const char* OwnDesktopEntry = "org.tarvo.Tarvo.desktop";

// Whether the desktop opens MP3 files with Tarvo itself (xdg-mime names its entry).
bool desktopOpensWithTarvo() {
    if (!isInstalled("xdg-mime"))
        return false;
    std::FILE* query = ::popen("xdg-mime query default audio/mpeg 2>/dev/null", "r");
    if (query == nullptr)
        return false;
    char line[256] = "";
    const bool read = std::fgets(line, sizeof line, query) != nullptr;
    ::pclose(query);
    return read && std::string_view(line).substr(0, std::strcspn(line, "\r\n")) == OwnDesktopEntry;
}

// The command that plays path: the player of setting 8, else the desktop's opener. None, with
// the string that says why, when no player is set and the opener is missing or would start
// a second Tarvo.
bool commandFor(const Application& app, const char* path, std::string& command, ULONG& why) {
    const char* player = app.settings->getString(SettingPlayerCommand);
    if (player[0] != '\0') {
        command = playerCommandLine(player, path);
        return true;
    }
    why = mw::StrNoPlayer;
    if (!isInstalled(DefaultOpener))
        return false;
    why = mw::StrPlayerWouldBeTarvo;
    if (desktopOpensWithTarvo())
        return false;
    command = std::string(DefaultOpener) + " " + shellQuoted(path);
    return true;
}

// How long a started player is watched: a command the shell cannot run ends within it.
constexpr int WatchMilliseconds = 3000;
constexpr ULONG WatchInterval = 100;

// The player being watched, and its command line.
ShellWatch playerWatch;
std::string watchedCommand;

void tellNotStarted(const std::string& command, const std::string& reason) {
    showError(ResourceString(mw::StrErrorCaption).text,
              ResourceString(mw::StrPlayerNotStarted).text, command.c_str(), reason.c_str());
}

} // namespace

void watchPlayer(Application& app) {
    // A short wait on each tick, so that a screen without real time passing still sees it.
    const std::optional<int> status = playerWatch.poll(10);
    if (!status)
        return;
    WinStopTimer(anchorBlock, app.mainWindow, mw::PlayerWatchTimer);
    if (*status == ShellNotFoundStatus || *status == ShellNotExecutableStatus)
        tellNotStarted(watchedCommand,
                       ResourceString(*status == ShellNotFoundStatus ? mw::StrShellNotFound
                                                                     : mw::StrShellNotExecutable)
                           .text);
}

void startPlayer(Application& app, const std::string& shell) {
    char path[PathBufferSize];
    if (!querySelectedPath(app, path))
        return;
    std::string command;
    ULONG why = 0;
    if (!commandFor(app, path, command, why)) {
        showError(ResourceString(mw::StrErrorCaption).text, "%s", ResourceString(why).text);
        return;
    }
    KeptEdits kept = keepEdits(app);
    app.currentFile.reset(); // closes the file, so that the player may open it
    if (int error = startShellCommand(command, shell, playerWatch, WatchMilliseconds); error != 0)
        tellNotStarted(command, errorReason(error));
    else if (WinStartTimer(anchorBlock, app.mainWindow, mw::PlayerWatchTimer, WatchInterval) != 0)
        watchedCommand = command;
    showCurrent(app);
    restoreEdits(app, kept);
}
