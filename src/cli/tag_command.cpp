#include "cli/tag_command.h"

#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "batch/make_plan.h"
#include "batch/plan_tag.h"
#include "batch/values_from_id3v2.h"
#include "batch/values_from_name.h"
#include "cli/cli_report.h"
#include "cli/codepage_option.h"
#include "cli/command_line.h"
#include "cli/id3v2_option.h"
#include "cli/plan_output.h"
#include "cli/tag_from_id3v2.h"
#include "cli/tag_values.h"
#include "cli/terminal_text.h"
#include "id3v2/id3v1_copy.h"
#include "naming/name_pattern.h"

#include <cstring>
#include <optional>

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

// The options that give each file values of its own: the pattern its name is read with, and
// underscores kept as they stand in the name.
const char* const FromNameOption = "--from-name";
const char* const KeepUnderscoresOption = "--keep-underscores";

// Tells what the copy of each file's ID3v2 texts leaves out of its tag (tellCopyNotes).
void tellCopiesLeftOut(const ReadFiles& files, const Id3v2TextsOfList& texts,
                       const TagValues& values, const GenreList& genres, const CodePage& tagPage) {
    const FieldSet given = fieldValuesOf(values).given();
    for (const auto& file : files) {
        const Id3v2Texts& found = texts.of(*file);
        if (found.found)
            tellCopyNotes(
                file->path,
                copyToId3v1(found, tagPage, genres, values.track.value_or(file->tag.track)),
                tagPage, given);
    }
}

} // namespace

int runTagCommand(std::vector<std::string> words, const GenreList& genres) {
    CommandLine command;
    std::string message;
    const std::set<std::string> valued = {"--title", "--artist",     "--album",
                                          "--year",  "--comment",    "--genre",
                                          "--track", CodePageOption, FromNameOption};
    if (!splitCommandLine(std::move(words),
                          withPlanFlags({"-f", "--expand-codes", Id3v2FilesOption, FromId3v2Option,
                                         KeepUnderscoresOption}),
                          valued, command, message))
        return usageError(message);
    const CodePage* tagPage = commandCodePage(command, nullptr, message);
    TagValues values;
    if (tagPage == nullptr || !parseTagValues(command.values, genres, *tagPage, values, message))
        return usageError(message);
    values.expandCodes = command.flags.count("--expand-codes") != 0;
    values.fromId3v2 = command.flags.count(FromId3v2Option) != 0;
    const auto fromName = command.values.find(FromNameOption);
    const bool byName = fromName != command.values.end();
    if (values.expandCodes && !values.comment)
        return usageError("--expand-codes expands the codes of a --comment; none was given");
    if (values.fromId3v2 && byName)
        return usageError(std::string(FromNameOption) + " and " + FromId3v2Option +
                          " do not go together: choose one");
    const bool keepUnderscores = command.flags.count(KeepUnderscoresOption) != 0;
    if (keepUnderscores && !byName)
        return usageError(std::string(KeepUnderscoresOption) + " reads the " + FromNameOption +
                          " pattern; none was given");
    TagRule rule;
    rule.values = fieldValuesOf(values);
    // The comment is written as it stands, unless its codes were asked to be expanded.
    rule.expandCodes = values.expandCodes;
    rule.pad = command.flags.count("-f") != 0 ? TagPadding::Spaces : TagPadding::Zeros;
    rule.genres = &genres;
    rule.tagPage = tagPage;
    NamedFiles named = namedFiles(command.paths);
    // Copying from the ID3v2 tag is for files that have one: they are tagged.
    Id3v2Files id3v2Files =
        values.fromId3v2 ? Id3v2Files::Tagged : commandId3v2Files(command, nullptr);
    Id3v2TextsOfList texts(values.fromId3v2 ? named.paths.size() : 0);
    ReadFiles files =
        readNamedFiles(named, id3v2Files, values.fromId3v2 ? texts.reader() : FileLoaded{});
    std::optional<NamePattern> pattern;
    // The values given on the command line go over each file's own.
    if (values.fromId3v2) {
        texts.follow(files);
        auto copied = id3v2ValuesOf(texts, *tagPage, genres, values.track);
        rule.valuesOf = [given = rule.values, copied](const AudioFile& file) {
            return given.over(copied(file));
        };
    } else if (byName) {
        pattern.emplace(fromName->second, !keepUnderscores, genres);
        rule.valuesOf = [given = rule.values, &pattern, tagPage,
                         track = values.track](const AudioFile& file) {
            return given.over(
                nameValuesOf(*pattern, file, *tagPage, track.value_or(file.tag.track)));
        };
    }
    Plan plan = planTagWrites(files, rule);
    if (std::string refusal = trackCutsACommentRefusal(plan, values); !refusal.empty())
        return usageError(refusal);
    if (values.fromId3v2)
        tellCopiesLeftOut(files, texts, values, genres, *tagPage);
    int status = printOrRunPlan(plan, planOutputOf(command, genres, tagPage));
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
    PlanOutput output = planOutputOf(command, genres, nullptr);
    output.journalCommand = JournalCommand::CliStrip;
    int status = printOrRunPlan(plan, output);
    return status != ExitSuccess ? status : named.status;
}
