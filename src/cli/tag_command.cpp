#include "cli/tag_command.h"

#include "audio/genre_list.h"
#include "batch/make_plan.h"
#include "batch/plan_tag.h"
#include "cli/cli_report.h"
#include "cli/codepage_option.h"
#include "cli/command_line.h"
#include "cli/plan_output.h"
#include "cli/tag_values.h"
#include "cli/terminal_text.h"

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

} // namespace

int runTagCommand(std::vector<std::string> words, const GenreList& genres) {
    CommandLine command;
    std::string message;
    const std::set<std::string> valued = {"--title",   "--artist", "--album", "--year",
                                          "--comment", "--genre",  "--track", CodePageOption};
    if (!splitCommandLine(std::move(words), withPlanFlags({"-f", "--expand-codes"}), valued,
                          command, message))
        return usageError(message);
    const CodePage* tagPage = commandCodePage(command, nullptr, message);
    TagValues values;
    if (tagPage == nullptr || !parseTagValues(command.values, genres, *tagPage, values, message))
        return usageError(message);
    values.expandCodes = command.flags.count("--expand-codes") != 0;
    if (values.expandCodes && !values.comment)
        return usageError("--expand-codes expands the codes of a --comment; none was given");
    TagRule rule;
    rule.values = fieldValuesOf(values);
    // The comment is written as it stands, unless its codes were asked to be expanded.
    rule.expandCodes = values.expandCodes;
    rule.pad = command.flags.count("-f") != 0 ? TagPadding::Spaces : TagPadding::Zeros;
    rule.genres = &genres;
    rule.tagPage = tagPage;
    NamedFiles named = namedFiles(command.paths);
    Plan plan = planTagWrites(readNamedFiles(named), rule);
    if (std::string refusal = trackCutsACommentRefusal(plan, values); !refusal.empty())
        return usageError(refusal);
    int status = printOrRunPlan(plan, planOutputOf(command, genres, tagPage));
    return status != ExitSuccess ? status : named.status;
}

int runStripCommand(std::vector<std::string> words, const GenreList& genres) {
    CommandLine command;
    std::string message;
    if (!splitCommandLine(std::move(words), withPlanFlags({}), {}, command, message))
        return usageError(message);
    NamedFiles named = namedFiles(command.paths);
    Plan plan = planTagRemovals(readNamedFiles(named));
    int status = printOrRunPlan(plan, planOutputOf(command, genres, nullptr));
    return status != ExitSuccess ? status : named.status;
}
