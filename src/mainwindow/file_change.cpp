#include "mainwindow/file_change.h"

#include "audio/audio_file.h"
#include "batch/make_plan.h"
#include "batch/window_journal.h"
#include "mainwindow/application.h"
#include "settings/app_settings.h"

namespace {

// The plan of the shown file run through it with the journal of command; its result, or none
// when the journal could not be kept (told).
std::optional<FileResult> runOnShown(Application& app, AudioFile& shown, const Plan& plan,
                                     JournalCommand command) {
    CommandJournal journal = windowJournal(*app.settings, command);
    FileResult result = runJournaledOn(shown, plan, journal);
    journal.finish();
    if (journal.failure().failed() && result.outcome == RunOutcome::NotRun) {
        showJournalFailure(journal.failure());
        return std::nullopt;
    }
    return result;
}

} // namespace

std::optional<TagWriteResult> saveTagOf(Application& app, AudioFile& shown, TagPadding pad) {
    if (!shown.tagWritable())
        return TagWriteResult{TagWriteOutcome::Refused, 0};
    Plan plan = planSavingTag(shown, shown.tag, pad);
    // The 128 bytes the file showed already: nothing to write, nothing to keep, while it is
    // still as shown; a file changed since is told as any other save of it would tell it.
    PlannedFile& planned = plan.files.front();
    if (planned.reason == LeaveReason::Unchanged) {
        if (fileIdentityAt(shown.path.c_str()) == shown.identity)
            return TagWriteResult{TagWriteOutcome::Written, 0, true};
        planned.reason = LeaveReason::None;
        planned.action = PlanAction::WriteTag;
    }
    std::optional<FileResult> result = runOnShown(app, shown, plan, JournalCommand::SaveTag);
    if (!result)
        return std::nullopt;
    if (result->outcome == RunOutcome::Changed)
        return TagWriteResult{TagWriteOutcome::TagVanished, 0};
    return result->write;
}

std::optional<TagRemoveResult> removeTagOf(Application& app, AudioFile& shown) {
    const Plan plan = planRemovingTag(shown);
    // What the plan leaves alone (no tag, locked) the file itself answers, as before.
    if (!plan.files.front().changes())
        return shown.removeTag();
    std::optional<FileResult> result = runOnShown(app, shown, plan, JournalCommand::RemoveTag);
    if (!result)
        return std::nullopt;
    if (result->outcome == RunOutcome::Changed)
        return TagRemoveResult{TagRemoveOutcome::TagVanished, 0};
    return result->remove;
}
