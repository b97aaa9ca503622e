/*
 * Turns the words of a rename command into a RenameRule, plans the renames over the files read and
 * hands the plan to printOrRunPlan. The options are checked before namedFiles expands a path, so a
 * usage error ends the command with no file touched.
 */
#include "cli/rename_command.h"

#include "batch/make_plan.h"
#include "batch/plan_rename.h"
#include "cli/cli_report.h"
#include "cli/codepage_option.h"
#include "cli/command_line.h"
#include "cli/id3v2_option.h"
#include "cli/plan_output.h"
#include "platform/decimal_text.h"

namespace {

// The length limit of --limit: digits only, 1 to 260.
bool parseLimit(const std::string& text, USHORT& limit) {
    std::optional<std::uint32_t> value = parseDigits(text, 260);
    // The bound given to parseDigits is only the upper one, so zero is turned away here: "0"
    // fails, "1" and "260" pass.
    if (!value || *value < 1)
        return false;
    limit = static_cast<USHORT>(*value);
    return true;
}

} // namespace

int runRenameCommand(std::vector<std::string> words, const GenreList& genres) {
    CommandLine command;
    std::string message;
    if (!splitCommandLine(std::move(words),
                          withPlanFlags({"--keep-spaces", "-e", Id3v2FilesOption}),
                          {"--template", "--limit", CodePageOption}, command, message))
        return usageError(message);
    RenameRule rule;
    rule.genres = &genres;
    rule.tagPage = commandCodePage(command, nullptr, message);
    if (rule.tagPage == nullptr)
        return usageError(message);
    // Without the option templateText keeps the default that RenameRule gives it.
    if (auto found = command.values.find("--template"); found != command.values.end())
        rule.templateText = found->second;
    if (auto found = command.values.find("--limit"); found != command.values.end()) {
        if (!parseLimit(found->second, rule.limit))
            return usageError("--limit takes a number from 1 to 260");
    }
    rule.replaceSpaces = command.flags.count("--keep-spaces") == 0;
    PlanOutput output = planOutputOf(command, genres, rule.tagPage);
    output.quietLongName = command.flags.count("-e") != 0;
    NamedFiles named = namedFiles(command.paths);
    Plan plan = planRenames(readNamedFiles(named, commandId3v2Files(command, nullptr)), rule);
    int status = printOrRunPlan(plan, output);
    // A failed run decides the status; after a good one, a path that namedFiles reported still
    // makes the command fail.
    return status != ExitSuccess ? status : named.status;
}
