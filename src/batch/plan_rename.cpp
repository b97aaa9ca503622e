/*
 * Works out, for one file, what renaming it after the template would do. planFileRename starts
 * from plannedAsRead, turns away a file whose template takes no tag text, then asks planRename for
 * a name and translates its outcome through reasonOf. The caller shares names and numbers between
 * the calls of one plan, so the files have to be passed in list order.
 */
#include "batch/plan_rename.h"

#include "audio/audio_file.h"
#include "base/globals.h"
#include "batch/plan_tag.h"
#include "naming/expand_template.h"
#include "naming/rename_by_template.h"
#include "naming/template_codes.h"

namespace {

// PathTooLong also stands for any outcome without a case here, so a new RenameOutcome needs its
// own case to be told apart.
LeaveReason reasonOf(RenameOutcome outcome) {
    switch (outcome) {
    case RenameOutcome::Renamed:
        return LeaveReason::None;
    case RenameOutcome::AlreadyNamed:
        return LeaveReason::Unchanged;
    case RenameOutcome::UnusableName:
        return LeaveReason::UnusableName;
    case RenameOutcome::ExtensionTooLong:
        return LeaveReason::ExtensionTooLong;
    case RenameOutcome::NoFreeName:
        return LeaveReason::NoFreeName;
    case RenameOutcome::NotRegular:
        return LeaveReason::NotRegular;
    case RenameOutcome::TakenBySameFile:
        return LeaveReason::TakenBySameFile;
    default:
        return LeaveReason::PathTooLong;
    }
}

// Whether the tag texts the template takes hold bytes that the set cannot decode, which the
// new name then shows as "_".
bool nameHasReplacements(const AudioFile& file, const RenameRule& rule) {
    char name[PathBufferSize];
    bool replaced = false;
    // The template is expanded only for the replaced flag; the name itself is dropped.
    expandTemplate(file, *rule.genres, rule.templateText.c_str(), name, sizeof name,
                   {rule.tagPage, true, &replaced});
    return replaced;
}

} // namespace

PlannedFile planFileRename(const AudioFile& file, const RenameRule& rule, PlannedRenames& names,
                           NameNumbers& numbers) {
    PlannedFile planned = plannedAsRead(file);
    if (planned.reason != LeaveReason::None)
        return planned;
    if (takesNoTagText(file, rule.templateText.c_str())) {
        planned.reason = LeaveReason::NoTagText;
        return planned;
    }
    RenameResult found = planRename(file, *rule.genres, rule.templateText.c_str(),
                                    rule.replaceSpaces, rule.limit, rule.tagPage, &names, &numbers);
    planned.reason = reasonOf(found.outcome);
    planned.newPath = found.newPath;
    if (found.outcome == RenameOutcome::AlreadyNamed && !file.longNameRecorded()) {
        // A run cut between a rename and its attribute: the name goes into .LONGNAME now.
        planned.action = PlanAction::RecordName;
        // reasonOf made AlreadyNamed into Unchanged, which would read as left alone; None goes
        // with an action that is carried out.
        planned.reason = LeaveReason::None;
        return planned;
    }
    if (found.outcome != RenameOutcome::Renamed)
        return planned;
    planned.action = PlanAction::Rename;
    planned.numbered = found.numbered;
    if (nameHasReplacements(file, rule))
        planned.nameReplaced = true;
    // Recorded only for a real rename and as the last step, so the files planned after this one
    // see the old name given up and the new one taken.
    names.record(file.path, found.newPath);
    return planned;
}
