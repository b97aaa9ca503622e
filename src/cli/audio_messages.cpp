/*
 * Turns the result values of loading, tagging, renaming and reading the genres file into English
 * text, one function for each question. These functions only build strings and leave the printing
 * to their caller, except reportLoadWarning, which passes its text on to reportFileError. Where a
 * result carries a system error number, reasonOf supplies the words for it. Callers can test a
 * text for emptiness instead of knowing the outcomes.
 */
#include "cli/audio_messages.h"

#include "audio/audio_file.h"
#include "cli/cli_report.h"

#include <cstring>

namespace {

// Copies the text at once, because strerror may reuse its buffer on a later call.
std::string reasonOf(int error) {
    return std::strerror(error);
}

const char* const ChangedSinceRead = "the file has changed since it was read";

} // namespace

std::string loadFailureText(const LoadResult& result) {
    switch (result.state) {
    case LoadState::Missing:
        return "no such file or directory";
    case LoadState::Unopenable:
        return "the file cannot be opened (" + reasonOf(result.error) + ")";
    case LoadState::NotRegular:
        return "not a regular file";
    // A state other than the three above gives no text, whatever error holds.
    default:
        return "";
    }
}

// Looks at noFrameHeader alone and not at the state, so it does not replace a check of
// loadFailureText.
std::string loadWarningText(const LoadResult& result) {
    return result.noFrameHeader ? "warning: no valid MPEG audio header" : "";
}

std::string tagWriteFailureText(const TagWriteResult& result) {
    switch (result.outcome) {
    case TagWriteOutcome::Written:
        return "";
    case TagWriteOutcome::Refused:
        return "the tag was not written";
    case TagWriteOutcome::Failed:
        return "the tag was not written: " + reasonOf(result.error);
    case TagWriteOutcome::TagVanished:
        return std::string("the tag was not written: ") + ChangedSinceRead;
    }
    // Reached only by an outcome that no case names; a new outcome needs its own case, or it would
    // pass for a success.
    return "";
}

std::string tagRemoveFailureText(const TagRemoveResult& result) {
    switch (result.outcome) {
    case TagRemoveOutcome::Removed:
    // A file without a tag counts as success, since it already is what the caller wanted.
    case TagRemoveOutcome::NoTag:
        return "";
    case TagRemoveOutcome::Refused:
        return "the tag was not removed";
    case TagRemoveOutcome::CannotOpen:
        return "the tag was not removed: the file cannot be opened (" + reasonOf(result.error) +
               ")";
    case TagRemoveOutcome::SizeUnknown:
        return "the tag was not removed: its size cannot be read (" + reasonOf(result.error) + ")";
    case TagRemoveOutcome::CutFailed:
        return "the tag was not removed: the file cannot be shortened (" + reasonOf(result.error) +
               ")";
    case TagRemoveOutcome::TagVanished:
        return std::string("the tag was not removed: ") + ChangedSinceRead;
    case TagRemoveOutcome::NotRegular:
        return "the tag was not removed: not a regular file";
    case TagRemoveOutcome::CannotLock:
        return "the tag was not removed: another program holds the file's lock (" +
               reasonOf(result.error) + ")";
    }
    return "";
}

std::string longNameFailureText(const FileRenameResult& result, const std::string& oldPath) {
    if (result.outcome != FileRenameOutcome::RenamedWithoutLongName)
        return "";
    // With oldPath "a.mp3" the text starts "renamed from a.mp3, but the .LONGNAME attribute"; with
    // an empty oldPath it starts "renamed, but".
    std::string renamed = oldPath.empty() ? "renamed" : "renamed from " + oldPath;
    return renamed + ", but the .LONGNAME attribute could not be written (" +
           reasonOf(result.error) + ")";
}

std::vector<std::string> genresReadTexts(const GenresReadResult& result) {
    if (result.state == GenresFileState::NotOpened)
        return {"cannot be read (" + reasonOf(result.error) +
                "); genre numbers are shown without names"};
    std::vector<std::string> texts;
    for (const DuplicateGenre& duplicate : result.duplicates)
        texts.push_back("line " + std::to_string(duplicate.lineNumber) + ": genre " +
                        std::to_string(duplicate.number) +
                        " is defined again; the first definition stays");
    return texts;
}

void reportLoadWarning(const AudioFile& file) {
    std::string warning = loadWarningText(file.loadResult);
    if (!warning.empty())
        reportFileError(file.path, warning);
}
