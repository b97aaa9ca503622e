/*
 * Lists the undo journal's entries as text or JSON lines, and turns one chosen entry into a plan
 * that puts its files back. Both commands check their words first, then read the journal, and stop
 * with a failure status when it cannot be read. The undo reads it twice: the first pass serves to
 * choose an entry, the second is asked for that entry's number, and the plan is built from what
 * the second one holds. The result of printOrRunPlan is then the exit status.
 */
#include "cli/journal_command.h"

#include "batch/plan_undo.h"
#include "cli/cli_report.h"
#include "cli/codepage_option.h"
#include "cli/journal_option.h"
#include "cli/json_text.h"
#include "cli/plan_output.h"
#include "cli/standard_output.h"
#include "journal/journal_location.h"
#include "journal/journal_reader.h"
#include "platform/decimal_text.h"

#include <ctime>

namespace {

// The local time of an entry: "2027-01-04 18:03:11", or ISO 8601 with its offset for JSON
// ("2027-01-04T18:03:11+01:00").
std::string timeOf(const JournalHead& head, bool iso) {
    const std::time_t seconds = std::time_t(head.seconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::strftime(text, sizeof text, iso ? "%Y-%m-%dT%H:%M:%S%z" : "%Y-%m-%d %H:%M:%S", &local);
    // %z writes the offset without a colon, as "+0100"; the ISO form gets one before the last two
    // digits, "+01:00".
    std::string shown = text;
    if (iso && shown.size() >= 5)
        shown.insert(shown.size() - 2, ":");
    return shown;
}

// The files an entry changed: those done, or those it planned when it was cut short.
unsigned filesOf(const JournalEntry& entry) {
    return entry.end ? entry.end->done : entry.head.planned;
}

// An entry without a name is shown by its command's number, such as "command 3".
std::string commandOf(const JournalHead& head) {
    return head.name.empty() ? "command " + std::to_string(unsigned(head.command)) : head.name;
}

// An unnamed undo of one file, itself undone later, reads "12  2027-01-04 18:03:11  command 3 of
// 9: 1 file, undone by 14".
std::string lineOf(const JournalEntry& entry) {
    std::string line = std::to_string(entry.head.number) + "  " + timeOf(entry.head, false) + "  " +
                       commandOf(entry.head);
    if (entry.head.undoes != 0)
        line += " of " + std::to_string(entry.head.undoes);
    const unsigned files = filesOf(entry);
    line += ": " + std::to_string(files) + (files == 1 ? " file" : " files");
    if (!entry.end)
        line += " planned, cut short";
    if (entry.undone)
        line += ", undone by " + std::to_string(entry.undoneBy);
    return line + "\n";
}

// Number 0 means no entry here, so it becomes null; the comma in front needs a member already in
// the object.
void appendNumberOrNull(std::string& out, const char* key, std::uint64_t number) {
    out += ",\"";
    out += key;
    out += "\":";
    out += number != 0 ? std::to_string(number) : "null";
}

std::string jsonOf(const JournalEntry& entry) {
    std::string out = "{\"number\":" + std::to_string(entry.head.number);
    out += ",\"time\":";
    appendJsonString(out, timeOf(entry.head, true));
    out += ",\"command\":";
    appendJsonString(out, commandOf(entry.head));
    // Without an end record files repeats planned and notDone is 0, so finished must be read with
    // them: 5 files planned and cut short give files 5, planned 5, notDone 0, finished false.
    out += ",\"files\":" + std::to_string(filesOf(entry));
    out += ",\"planned\":" + std::to_string(entry.head.planned);
    out += ",\"notDone\":" + std::to_string(entry.end ? entry.end->notDone : 0);
    out += entry.end ? ",\"finished\":true" : ",\"finished\":false";
    out += entry.undone ? ",\"undone\":true" : ",\"undone\":false";
    appendNumberOrNull(out, "undoneBy", entry.undoneBy);
    appendNumberOrNull(out, "undoes", entry.head.undoes);
    return out + "}\n";
}

// The entry to undo: number, or the last that can be undone; nullptr with the reason told.
const JournalEntry* entryToUndo(const JournalContents& journal,
                                std::optional<std::uint64_t> number) {
    if (!number) {
        const JournalEntry* last = lastUndoable(journal.entries);
        if (last == nullptr)
            reportError("nothing to undo: the journal " + journalPath() +
                        " holds no command that is not undone");
        return last;
    }
    const JournalEntry* entry = journal.find(*number);
    if (entry == nullptr)
        reportError("the journal holds no entry " + std::to_string(*number) +
                    " (tarvo-cli journal lists those it holds)");
    else if (entry->undone)
        reportError("entry " + std::to_string(*number) + " is undone already, by entry " +
                    std::to_string(entry->undoneBy));
    // Only an unknown number or an entry already undone is refused here; one that is itself an
    // undo passes when asked for by number.
    return entry != nullptr && !entry->undone ? entry : nullptr;
}

} // namespace

int runJournalCommand(std::vector<std::string> words, const GenreList&) {
    bool json = false;
    for (const std::string& word : words) {
        if (word == "--json")
            json = true;
        else
            return usageError("journal takes only --json; unknown: " + word);
    }
    JournalContents journal = readJournal(journalPath());
    if (journal.failure.failed()) {
        reportError(journalFailureText(journal.failure, true));
        return ExitFailure;
    }
    // A journal without entries prints nothing and still counts as success.
    for (const JournalEntry& entry : journal.entries)
        writeToStandardOutput(json ? jsonOf(entry) : lineOf(entry));
    return ExitSuccess;
}

int runUndoCommand(std::vector<std::string> words, const GenreList& genres) {
    CommandLine command;
    std::optional<std::uint64_t> number;
    for (std::string& word : words) {
        if (word == "--dry-run" || word == "--json") {
            command.flags.insert(word);
        } else if (std::optional<std::uint32_t> n = parseDigits(word, 0xFFFFFFFF);
                   n && *n != 0 && !number) {
            // 0 and a second number do not get here but end in the usage error, so "undo 3 4" is
            // refused instead of undoing one of the two.
            number = *n;
        } else {
            return usageError("undo takes an entry's number, --dry-run and --json; unknown: " +
                              word);
        }
    }
    const std::string path = journalPath();
    JournalContents heads = readJournal(path);
    if (heads.failure.failed()) {
        reportError(journalFailureText(heads.failure, true));
        return ExitFailure;
    }
    const JournalEntry* chosen = entryToUndo(heads, number);
    if (chosen == nullptr)
        return ExitFailure;
    JournalContents full = readJournal(path, chosen->head.number);
    const JournalEntry* entry = full.find(chosen->head.number);
    // An entry that the second read does not hold stops the undo like a failed read, because the
    // plan is made from this entry and not from the chosen one.
    if (full.failure.failed() || entry == nullptr) {
        reportError(journalFailureText(full.failure, true));
        return ExitFailure;
    }
    std::string message;
    PlanOutput output = planOutputOf(command, genres, commandCodePage(command, nullptr, message));
    output.journalCommand = JournalCommand::CliUndo;
    output.undoes = entry->head.number;
    // An undo works on the journal itself: it is kept whatever the profile says, so that the
    // entry it undoes counts as undone.
    output.journal = true;
    return printOrRunPlan(planUndo(*entry), output);
}
