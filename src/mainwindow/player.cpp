// Command 65: the selected file handed to the player the person set, through the shell.
#include "app/show_error.h"
#include "base/globals.h"
#include "base/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/file_list.h"
#include "mainwindow/player_command.h"
#include "mainwindow/string_ids.h"
#include "mainwindow/tag_edits.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cstdlib>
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

// The command that plays path: the player of setting 8, else the desktop's opener; false
// when neither is there.
bool commandFor(const Application& app, const char* path, std::string& command) {
    const char* player = app.settings->getString(SettingPlayerCommand);
    if (player[0] != '\0') {
        command = playerCommandLine(player, path);
        return true;
    }
    if (!isInstalled(DefaultOpener))
        return false;
    command = std::string(DefaultOpener) + " " + shellQuoted(path);
    return true;
}

} // namespace

void startPlayer(Application& app, const std::string& shell) {
    char path[PathBufferSize];
    if (!querySelectedPath(app, path))
        return;
    std::string command;
    if (!commandFor(app, path, command)) {
        showError(ResourceString(mw::StrErrorCaption).text, "%s",
                  ResourceString(mw::StrNoPlayer).text);
        return;
    }
    KeptEdits kept = keepEdits(app);
    app.currentFile.reset(); // closes the file, so that the player may open it
    if (int error = startShellCommand(command, shell); error != 0)
        showError(ResourceString(mw::StrErrorCaption).text,
                  ResourceString(mw::StrPlayerNotStarted).text, command.c_str(), error);
    showCurrent(app);
    restoreEdits(app, kept);
}
