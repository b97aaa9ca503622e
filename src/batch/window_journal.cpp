#include "batch/window_journal.h"

#include "app/error_reason.h"
#include "app/show_error.h"
#include "base/resource_string.h"
#include "journal/journal_location.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

#include <cstdio>

namespace {

constexpr ULONG StrJournalNotKept = 307; // path, why
constexpr ULONG StrJournalCaption = 308;
constexpr ULONG StrJournalNotRead = 309;   // path, why
constexpr ULONG StrFirstCommandName = 309; // + the command's number: Save tag (1) to Copy (8)
constexpr ULONG StrFirstProblem = 319;     // + the problem's place, NoLocation (1) on

template <typename... Values> std::string formatted(ULONG id, Values... values) {
    char text[MaxMessageLength + 1];
    std::snprintf(text, sizeof text, ResourceString(id).text, values...);
    return text;
}

} // namespace

CommandJournal windowJournal(const SettingsRegistry& settings, JournalCommand command,
                             std::uint64_t undoes) {
    // An undo works on the journal itself: it is kept whatever the switch says, so that the
    // entry it undoes counts as undone.
    return settings.getFlag(SettingJournal) || undoes != 0
               ? CommandJournal(journalPath(), command, undoes)
               : CommandJournal();
}

std::string journalProblemText(const JournalFailure& failure) {
    const ULONG id = StrFirstProblem + ULONG(failure.problem);
    switch (failure.problem) {
    case JournalProblem::CannotCreateFolder:
        return formatted(id, failure.path.c_str(), errorReason(failure.error).c_str());
    case JournalProblem::CannotOpen:
    case JournalProblem::CannotLock:
    case JournalProblem::CannotRead:
    case JournalProblem::CannotWrite:
    case JournalProblem::CannotSync:
        return formatted(id, errorReason(failure.error).c_str());
    case JournalProblem::None:
    case JournalProblem::NoLocation:
    case JournalProblem::NotAJournal:
    case JournalProblem::NewerVersion:
        break;
    }
    return ResourceString(id).text;
}

void showJournalFailure(const JournalFailure& failure) {
    // A folder that could not be made is named in the reason.
    const std::string path =
        failure.problem == JournalProblem::CannotCreateFolder ? journalPath() : failure.path;
    showError(ResourceString(StrJournalCaption).text, ResourceString(StrJournalNotKept).text,
              path.c_str(), journalProblemText(failure).c_str());
}

void showJournalUnread(const JournalFailure& failure) {
    showError(ResourceString(StrJournalCaption).text, ResourceString(StrJournalNotRead).text,
              failure.path.c_str(), journalProblemText(failure).c_str());
}

std::string journalCommandText(const JournalHead& head) {
    const auto number = ULONG(head.command);
    if (number >= ULONG(JournalCommand::SaveTag) &&
        number <= ULONG(JournalCommand::CopyId3v2ToId3v1))
        return ResourceString(StrFirstCommandName + number).text;
    return head.name;
}
