#include "cli/rename_command.h"

#include "audio/audio_file.h"
#include "cli/audio_messages.h"
#include "cli/cli_report.h"
#include "cli/codepage_option.h"
#include "cli/command_line.h"
#include "cli/file_loop.h"
#include "cli/id3v2_option.h"
#include "cli/terminal_text.h"
#include "naming/rename_by_template.h"
#include "platform/decimal_text.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

struct RenameOptions {
    std::string templateText = "$T";
    USHORT limit = 0;
    bool replaceSpaces = true;
    bool quietLongName = false;        // -e: a .LONGNAME attribute that was not written goes untold
    bool dryRun = false;               // --dry-run: say what would be renamed, rename nothing
    const CodePage* tagPage = nullptr; // the tag character set the tag texts are read in
    Id3v2Files id3v2Files = Id3v2Files::Locked; // the tag of files with ID3v2 in front is read
};

// Why the rename of result failed.
std::string failureText(const RenameResult& result, USHORT limit) {
    struct stat status;
    switch (result.outcome) {
    case RenameOutcome::ExtensionTooLong:
        return "refused: the extension alone reaches the length limit of " + std::to_string(limit);
    case RenameOutcome::NoFreeName:
        return "refused: the name " + result.newPath +
               " is taken and no numbered form of it is free within the limit";
    case RenameOutcome::PathTooLong:
        return "refused: the new name is too long (" + result.newPath + ")";
    case RenameOutcome::UnusableName:
        return "refused: the new name would be empty, \".\" or \"..\"";
    case RenameOutcome::NotRegular:
        return "not a regular file";
    case RenameOutcome::RenameFailed:
        if (lstat(result.newPath.c_str(), &status) == 0)
            return "refused: the name " + result.newPath + " is taken";
        return "could not be renamed to " + result.newPath + ": " +
               std::strerror(result.fileRename.error);
    default:
        return "not renamed";
    }
}

// What the rename left to tell about the file under its new name: the .LONGNAME attribute
// (unless quiet), a reload that could not open it. False when the attribute was told.
bool reportAfterRename(const FileRenameResult& renamed, const std::string& oldPath,
                       const std::string& newPath, bool quiet) {
    std::string longName = quiet ? "" : longNameFailureText(renamed, oldPath);
    if (!longName.empty())
        reportFileError(newPath, longName);
    if (std::string text = loadFailureText(renamed.reload); !text.empty())
        reportFileError(newPath, text);
    return longName.empty();
}

// What the rename of the file would do, given the renames planned before it; the file is left
// as it is.
RenameResult planFile(AudioFile& file, const RenameOptions& options, const GenreList& genres,
                      PlannedRenames& planned) {
    RenameResult result =
        planRename(file, genres, options.templateText.c_str(), options.replaceSpaces, options.limit,
                   options.tagPage, &planned);
    if (result.outcome == RenameOutcome::Renamed) {
        planned.record(file.path, result.newPath);
        file.path = result.newPath;
    }
    return result;
}

bool renameFile(const std::string& path, const RenameOptions& options, const GenreList& genres,
                PlannedRenames& planned) {
    AudioFile file(path.c_str(), PathLook::lookFirst, options.id3v2Files);
    if (file.fileMissing()) {
        reportFileError(path, loadFailureText(file.loadResult));
        return false;
    }
    reportLoadWarning(file);
    RenameResult result =
        options.dryRun ? planFile(file, options, genres, planned)
                       : renameTemplated(file, genres, options.templateText.c_str(),
                                         options.replaceSpaces, options.limit, options.tagPage);
    if (!result.succeeded()) {
        reportFileError(path, failureText(result, options.limit));
        return false;
    }
    std::printf("%s -> %s\n", shownPath(path).c_str(), shownPath(file.path).c_str());
    if (result.outcome != RenameOutcome::Renamed || options.dryRun)
        return true;
    return reportAfterRename(result.fileRename, path, file.path, options.quietLongName);
}

// The length limit of --limit: digits only, 1 to 260.
bool parseLimit(const std::string& text, USHORT& limit) {
    std::optional<std::uint32_t> value = parseDigits(text, 260);
    if (!value || *value < 1)
        return false;
    limit = static_cast<USHORT>(*value);
    return true;
}

} // namespace

int runRenameCommand(std::vector<std::string> words, const GenreList& genres) {
    CommandLine command;
    std::string message;
    if (!splitCommandLine(std::move(words), {"--keep-spaces", "-e", "--dry-run", Id3v2FilesOption},
                          {"--template", "--limit", CodePageOption}, command, message))
        return usageError(message);
    RenameOptions options;
    options.tagPage = commandCodePage(command, nullptr, message);
    if (options.tagPage == nullptr)
        return usageError(message);
    if (auto found = command.values.find("--template"); found != command.values.end())
        options.templateText = found->second;
    if (auto found = command.values.find("--limit"); found != command.values.end()) {
        if (!parseLimit(found->second, options.limit))
            return usageError("--limit takes a number from 1 to 260");
    }
    options.replaceSpaces = command.flags.count("--keep-spaces") == 0;
    options.quietLongName = command.flags.count("-e") != 0;
    options.dryRun = command.flags.count("--dry-run") != 0;
    options.id3v2Files = commandId3v2Files(command, nullptr);
    PlannedRenames planned;
    return forEachNamedFile(command.paths, [&](const std::string& path) {
        return renameFile(path, options, genres, planned);
    });
}
