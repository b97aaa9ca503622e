/*
 * Answers whether the profile keeps the journal, and puts a journal failure into one sentence for
 * the user. The two share no state: the first opens the profile anew at each call, the second
 * works from the failure it is handed.
 */
#include "cli/journal_option.h"

#include "base/options.h"
#include "journal/journal_location.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

#include <cstring>

namespace {

std::string reasonOf(const JournalFailure& failure) {
    // Copied into a string at once, since strerror may reuse its buffer at a later call.
    const std::string error = std::strerror(failure.error);
    switch (failure.problem) {
    case JournalProblem::None:
        break;
    case JournalProblem::NoLocation:
        return "no home folder is known to keep it in (neither XDG_STATE_HOME nor HOME)";
    case JournalProblem::CannotCreateFolder:
        return "its folder " + failure.path + " could not be made (" + error + ")";
    case JournalProblem::CannotOpen:
        return "it could not be opened (" + error + ")";
    case JournalProblem::CannotLock:
        return "another program held it too long (" + error + ")";
    case JournalProblem::CannotRead:
        return "it could not be read (" + error + ")";
    case JournalProblem::CannotWrite:
        return "it could not be written (" + error + ")";
    case JournalProblem::CannotSync:
        return "it could not be brought to the disk (" + error + ")";
    case JournalProblem::NotAJournal:
        return "another kind of file has its name";
    case JournalProblem::NewerVersion:
        return "a newer Tarvo wrote it, in a form this one does not know";
    }
    return "";
}

} // namespace

bool journalKept() {
    SettingsRegistry profile(appSettingList(), profilePath(), ExpectedProfileVersion,
                             ProfileAccess::ReadOnly);
    // Any value but 0 keeps the journal.
    return profile.getFlag(SettingJournal) != 0;
}

std::string journalFailureText(const JournalFailure& failure, bool reading) {
    // When the folder could not be made, failure.path is that folder, which the reason names; the
    // sentence itself needs the journal's path, so it is asked for anew.
    const std::string path =
        failure.problem == JournalProblem::CannotCreateFolder ? journalPath() : failure.path;
    return "the undo journal " + path +
           (reading ? " could not be read: " : " could not be kept: ") + reasonOf(failure);
}
