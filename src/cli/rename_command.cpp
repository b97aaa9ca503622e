#include "cli/rename_command.h"

#include "base/globals.h"
#include "audio/audio_file.h"
#include "cli/cli_report.h"
#include "cli/command_line.h"
#include "cli/file_loop.h"
#include "naming/rename_by_template.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

struct RenameOptions {
    std::string templateText = "$T";
    USHORT limit = 0;
    bool replaceSpaces = true;
};

// Why the rename of result failed; error is errno after the attempt.
std::string failureText(const RenameResult& result, USHORT limit, int error) {
    struct stat status;
    switch (result.outcome) {
    case RenameOutcome::ExtensionTooLong:
        return "refused: the extension alone reaches the length limit of " + std::to_string(limit);
    case RenameOutcome::NoFreeName:
        return "refused: the name " + result.newPath +
               " is taken and no numbered form of it is free within the limit";
    case RenameOutcome::PathTooLong:
        return "refused: the new name is too long (" + result.newPath + ")";
    case RenameOutcome::RenameFailed:
        if (lstat(result.newPath.c_str(), &status) == 0)
            return "refused: the name " + result.newPath + " is taken";
        return "could not be renamed to " + result.newPath + ": " + std::strerror(error);
    default:
        return "not renamed";
    }
}

bool renameFile(const std::string& path, const RenameOptions& options) {
    AudioFile file(path.c_str());
    if (file.fileMissing != 0) {
        reportFileError(path, "no such file or directory");
        return false;
    }
    RenameResult result =
        renameTemplated(file, options.templateText.c_str(), options.replaceSpaces, options.limit);
    int error = errno;
    if (result.outcome == RenameOutcome::Renamed || result.outcome == RenameOutcome::AlreadyNamed) {
        std::printf("%s -> %s\n", path.c_str(), file.path.c_str());
        return true;
    }
    reportFileError(path, failureText(result, options.limit, error));
    return false;
}

bool parseLimit(const std::string& text, USHORT& limit) {
    if (text.empty() || text.size() > 3)
        return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value < 1 || value > 260)
        return false;
    limit = static_cast<USHORT>(value);
    return true;
}

} // namespace

int runRenameCommand(const std::vector<std::string>& words) {
    CommandLine command;
    std::string message;
    if (!splitCommandLine(words, {"--keep-spaces", "-e"}, {"--template", "--limit"}, command,
                          message))
        return usageError(message);
    RenameOptions options;
    if (auto found = command.values.find("--template"); found != command.values.end())
        options.templateText = found->second;
    if (auto found = command.values.find("--limit"); found != command.values.end()) {
        if (!parseLimit(found->second, options.limit))
            return usageError("--limit takes a number from 1 to 260");
    }
    options.replaceSpaces = command.flags.count("--keep-spaces") == 0;
    if (command.flags.count("-e") != 0)
        quietLongName = TRUE;
    return forEachNamedFile(command.paths,
                            [&](const std::string& path) { return renameFile(path, options); });
}
