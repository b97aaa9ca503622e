#include "cli/rename_command.h"

#include "audio/audio_file.h"
#include "cli/audio_messages.h"
#include "cli/cli_report.h"
#include "cli/codepage_option.h"
#include "cli/command_line.h"
#include "cli/file_loop.h"
#include "cli/id3v2_option.h"
#include "cli/standard_output.h"
#include "cli/terminal_text.h"
#include "naming/rename_by_template.h"
#include "platform/decimal_text.h"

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

// What a run remembers from file to file: the renames a dry run has planned, the numbers
// given out to names that many files want.
struct RenameRun {
    PlannedRenames planned;
    NameNumbers numbers;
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
    case RenameOutcome::TakenBySameFile:
        return "refused: the name " + shownPath(result.newPath) +
               " is taken by this very file (a hard link)";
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

// What recording the name of a file that already had it left to tell (unless quiet). False
// when the attribute was told.
bool reportLongNameKept(const FileRenameResult& recorded, const std::string& path, bool quiet) {
    if (quiet || recorded.outcome != FileRenameOutcome::RenamedWithoutLongName)
        return true;
    reportFileError(path, "already so named, but the .LONGNAME attribute could not be written (" +
                              std::string(std::strerror(recorded.error)) + ")");
    return false;
}

// What the rename of the file would do, given the renames planned before it; the file is left
// as it is.
RenameResult planFile(AudioFile& file, const RenameOptions& options, const GenreList& genres,
                      RenameRun& run) {
    RenameResult result =
        planRename(file, genres, options.templateText.c_str(), options.replaceSpaces, options.limit,
                   options.tagPage, &run.planned, &run.numbers);
    if (result.outcome == RenameOutcome::Renamed) {
        run.planned.record(file.path, result.newPath);
        file.path = result.newPath;
    }
    return result;
}

bool renameFile(const std::string& path, const RenameOptions& options, const GenreList& genres,
                RenameRun& run) {
    AudioFile file(path.c_str(), PathLook::lookFirst, options.id3v2Files);
    if (file.fileMissing()) {
        reportFileError(path, loadFailureText(file.loadResult));
        return false;
    }
    reportLoadWarning(file);
    RenameResult result =
        options.dryRun
            ? planFile(file, options, genres, run)
            : renameTemplated(file, genres, options.templateText.c_str(), options.replaceSpaces,
                              options.limit, options.tagPage, &run.numbers);
    if (!result.succeeded()) {
        reportFileError(path, failureText(result, options.limit));
        return false;
    }
    // The line of a real rename is out before the next one starts, so that a run cut short
    // leaves a record of what it did; a line that cannot be written stops the run.
    bool told = writeToStandardOutput(shownPath(path) + " -> " + shownPath(file.path) + "\n") &&
                (options.dryRun || flushStandardOutput());
    if (options.dryRun)
        return told;
    if (result.outcome == RenameOutcome::AlreadyNamed)
        return reportLongNameKept(result.fileRename, path, options.quietLongName) && told;
    return reportAfterRename(result.fileRename, path, file.path, options.quietLongName) && told;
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
    RenameRun run;
    return forEachNamedFile(command.paths, [&](const std::string& path) {
        return renameFile(path, options, genres, run);
    });
}
