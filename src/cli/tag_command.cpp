#include "cli/tag_command.h"

#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "batch/make_plan.h"
#include "batch/plan_tag.h"
#include "cli/audio_messages.h"
#include "cli/cli_report.h"
#include "cli/codepage_option.h"
#include "cli/command_line.h"
#include "cli/file_loop.h"
#include "cli/id3v2_option.h"
#include "cli/plan_output.h"
#include "cli/tag_from_id3v2.h"
#include "cli/tag_values.h"
#include "cli/terminal_text.h"
#include "naming/tag_comment.h"

#include <cstring>

namespace {

// The refusal of a --track (without --comment) that would cut the comment of a file named:
// ID3 v1.1 keeps the track in the comment's last two bytes. The plan has looked at every file
// before any is written, so that the run refuses as a --comment that does not fit is refused.
// "" when the track cuts no comment.
std::string trackCutsACommentRefusal(const Plan& plan, const TagValues& values) {
    if (!values.track || *values.track == 0 || values.comment)
        return "";
    for (const PlannedFile& planned : plan.files) {
        if (planned.reason != LeaveReason::CommentBesideTrack)
            continue;
        std::size_t length = strnlen(planned.oldTag.comment, sizeof planned.oldTag.comment - 1);
        return shownPath(planned.path) + ": the comment has " + std::to_string(length) +
               " bytes, but beside --track it takes at most " +
               std::to_string(CommentBesideTrackLimit) +
               " (ID3 v1.1 keeps the track in its last two bytes); give a --comment that fits";
    }
    return "";
}

// The rest of this namespace is the way of --from-id3v2: it copies each file's own texts and
// tells what it left out as it goes, one file after another; it does not plan yet (no
// --dry-run, no --json).

// Why a file's tag cannot be changed, or "" when it can.
std::string refusal(const AudioFile& file) {
    if (file.loadResult.state != LoadState::Loaded)
        return loadFailureText(file.loadResult);
    if (file.lockedById3v2())
        return "refused: an ID3v2 tag is in front of the audio data (" +
               std::string(Id3v2FilesOption) + " tags such files)";
    if (file.readOnly)
        return "refused: the file is read-only";
    return "";
}

// Why the given comment does not fit beside the track the file already has (or gets from its
// ID3v2 tag), or "".
std::string commentBesideTrackRefusal(const TagValues& values, const AudioFile& file) {
    if (!values.comment || values.track || file.tag.track == 0 ||
        values.comment->size() <= CommentBesideTrackLimit)
        return "";
    return "refused: the file has a track number, so the comment takes at most " +
           std::to_string(CommentBesideTrackLimit) + " bytes";
}

// The refusal of a --track (without --comment) that would cut the comment of a file named:
// ID3 v1.1 keeps the track in the comment's last two bytes. Every file is looked at before any
// is written, so that the run refuses as a --comment that does not fit is refused. "" when the
// track cuts no comment.
std::string trackCutsACommentOfFiles(const std::vector<std::string>& paths, const TagValues& values,
                                     Id3v2Files id3v2Files) {
    if (!values.track || *values.track == 0 || values.comment)
        return "";
    std::string refusal;
    forEachFileQuietly(paths, [&](const NamedPath& named, FileInFolder at) {
        AudioFile file(named.path.c_str(), at,
                       named.seenRegular ? PathLook::seenRegular : PathLook::lookFirst, id3v2Files);
        std::size_t length = std::strlen(file.tag.comment);
        if (!file.tagWritable() || length <= CommentBesideTrackLimit)
            return true;
        refusal = shownPath(named.path) + ": the comment has " + std::to_string(length) +
                  " bytes, but beside --track it takes at most " +
                  std::to_string(CommentBesideTrackLimit) +
                  " (ID3 v1.1 keeps the track in its last two bytes); give a --comment that fits";
        return false;
    });
    return refusal;
}

bool tagFile(const std::string& path, const TagValues& values, const GenreList& genres,
             TagPadding pad, const CodePage& tagPage, Id3v2Files id3v2Files) {
    AudioFile file(path.c_str(), PathLook::lookFirst, id3v2Files);
    reportLoadWarning(file);
    std::string reason = refusal(file);
    // The ID3v2 texts go in first; a value given on the command line goes over them.
    if (reason.empty() && values.fromId3v2)
        reason =
            copyFromId3v2(file, tagPage, genres, values.track ? *values.track : file.tag.track);
    if (reason.empty())
        reason = commentBesideTrackRefusal(values, file);
    if (!reason.empty()) {
        reportFileError(path, reason);
        return false;
    }
    applyTagValues(values, file.tag);
    // The comment is written as it stands, unless its codes were asked to be expanded.
    TagWriteResult result =
        values.expandCodes ? writeTagExpanded(file, genres, pad, &tagPage) : file.writeTag(pad);
    if (!result.succeeded()) {
        reportFileError(path, tagWriteFailureText(result));
        return false;
    }
    return true;
}

// The tags written one file after another from each one's ID3v2 texts.
int tagFromId3v2(const CommandLine& command, const TagValues& values, const GenreList& genres,
                 const CodePage& tagPage) {
    // Copying from the ID3v2 tag is for files that have one: they are tagged.
    if (std::string refusal = trackCutsACommentOfFiles(command.paths, values, Id3v2Files::Tagged);
        !refusal.empty())
        return usageError(refusal);
    TagPadding pad = command.flags.count("-f") != 0 ? TagPadding::Spaces : TagPadding::Zeros;
    return forEachNamedFile(command.paths, [&](const std::string& path) {
        return tagFile(path, values, genres, pad, tagPage, Id3v2Files::Tagged);
    });
}

} // namespace

int runTagCommand(std::vector<std::string> words, const GenreList& genres) {
    CommandLine command;
    std::string message;
    const std::set<std::string> valued = {"--title",   "--artist", "--album", "--year",
                                          "--comment", "--genre",  "--track", CodePageOption};
    if (!splitCommandLine(
            std::move(words),
            withPlanFlags({"-f", "--expand-codes", Id3v2FilesOption, FromId3v2Option}), valued,
            command, message))
        return usageError(message);
    const CodePage* tagPage = commandCodePage(command, nullptr, message);
    TagValues values;
    if (tagPage == nullptr || !parseTagValues(command.values, genres, *tagPage, values, message))
        return usageError(message);
    values.expandCodes = command.flags.count("--expand-codes") != 0;
    values.fromId3v2 = command.flags.count(FromId3v2Option) != 0;
    if (values.expandCodes && !values.comment)
        return usageError("--expand-codes expands the codes of a --comment; none was given");
    PlanOutput output = planOutputOf(command, genres, tagPage);
    if (values.fromId3v2 && (output.dryRun || output.json))
        return usageError(std::string(FromId3v2Option) + " takes no --dry-run or --json yet");
    if (values.fromId3v2)
        return tagFromId3v2(command, values, genres, *tagPage);
    TagRule rule;
    rule.values = fieldValuesOf(values);
    // The comment is written as it stands, unless its codes were asked to be expanded.
    rule.expandCodes = values.expandCodes;
    rule.pad = command.flags.count("-f") != 0 ? TagPadding::Spaces : TagPadding::Zeros;
    rule.genres = &genres;
    rule.tagPage = tagPage;
    NamedFiles named = namedFiles(command.paths);
    Plan plan = planTagWrites(readNamedFiles(named, commandId3v2Files(command, nullptr)), rule);
    if (std::string refusal = trackCutsACommentRefusal(plan, values); !refusal.empty())
        return usageError(refusal);
    int status = printOrRunPlan(plan, output);
    return status != ExitSuccess ? status : named.status;
}

int runStripCommand(std::vector<std::string> words, const GenreList& genres) {
    CommandLine command;
    std::string message;
    if (!splitCommandLine(std::move(words), withPlanFlags({Id3v2FilesOption}), {}, command,
                          message))
        return usageError(message);
    NamedFiles named = namedFiles(command.paths);
    Plan plan = planTagRemovals(readNamedFiles(named, commandId3v2Files(command, nullptr)));
    int status = printOrRunPlan(plan, planOutputOf(command, genres, nullptr));
    return status != ExitSuccess ? status : named.status;
}
