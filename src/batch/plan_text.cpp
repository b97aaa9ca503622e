/*
 * Puts plans and run results into words, one line a file, with the wording taken from the string
 * table. planLine picks the line by the planned action: renames go through renameLine, tag changes
 * through fieldChanges and fieldsOfChanges, and files left alone through leaveText. resultLine
 * does the same after a run and returns an empty string where nothing needs telling. The arguments
 * passed to formatted have to agree in number, order and type with the conversions in each string,
 * in every language.
 */
#include "batch/plan_text.h"

#include "audio/genre_list.h"
#include "base/resource_string.h"
#include "batch/plan_string_ids.h"
#include "batch/run_plan.h"
#include "platform/codepage/text_conversion.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

using namespace plan_strings;

namespace {

// A format of the string table with its values.
template <typename... Values> std::string formatted(ULONG id, Values... values) {
    const char* format = ResourceString(id).text;
    // The first pass only measures and the second writes. The size given there is one more than
    // the text, for the zero byte that snprintf puts where the string keeps its own terminator. An
    // empty or failed format gives "".
    int length = std::snprintf(nullptr, 0, format, values...);
    if (length <= 0)
        return "";
    std::string text(std::size_t(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

std::string text(ULONG id) {
    return ResourceString(id).text;
}

std::string decoded(std::string_view bytes, const CodePage* page) {
    return page != nullptr ? decodeText(*page, bytes).text : std::string(bytes);
}

std::string fieldsOfChanges(const std::vector<FieldChange>& changes, const PlanShow& show,
                            bool withNew) {
    std::string line;
    for (const FieldChange& change : changes) {
        if (!line.empty())
            line += ", ";
        // A removal lists only what is lost, as in: Title "A", Artist "B". The marks for cut and
        // replaced texts concern new values and are passed over.
        if (!withNew) {
            line += fieldName(change.field) + " " + fieldValueText(change, false, show);
            continue;
        }
        line += formatted(FieldChangeLine, fieldName(change.field).c_str(),
                          fieldValueText(change, false, show).c_str(),
                          fieldValueText(change, true, show).c_str());
        if (change.cut)
            line += " " + text(CutMark);
        if (change.replaced)
            line += " " + text(ReplacedMark);
    }
    return line;
}

// The names of the fields of set, joined with ", ".
std::string namesOf(FieldSet fields) {
    std::string names;
    // Walks the field numbers from 0, so the names come in TagField order, not in the order the
    // fields were set.
    for (std::size_t i = 0; i < TagFieldKinds; ++i) {
        if ((fields & fieldBit(TagField(i))) == 0)
            continue;
        if (!names.empty())
            names += ", ";
        names += fieldName(TagField(i));
    }
    return names;
}

std::string renameLine(const PlannedFile& planned) {
    std::string line = formatted(RenameLine, planned.path.c_str(), planned.newPath.c_str());
    if (planned.numbered)
        line += " " + text(NumberedMark);
    if (planned.nameReplaced)
        line += " " + text(NameReplacedMark);
    return line;
}

// Why a change that was tried did not happen.
std::string failureText(const PlannedFile& planned, const FileResult& result) {
    int error = 0;
    bool changedSince = false; // the file was found otherwise than it was read
    switch (planned.action) {
    case PlanAction::WriteTag:
        error = result.write.error;
        // These outcomes mean that the file no longer matched its plan when the run reached it.
        // They are told as a changed file instead of by error number.
        changedSince = result.write.outcome == TagWriteOutcome::TagVanished ||
                       result.write.outcome == TagWriteOutcome::Refused;
        break;
    case PlanAction::RemoveTag:
        error = result.remove.error;
        changedSince = result.remove.outcome == TagRemoveOutcome::TagVanished ||
                       result.remove.outcome == TagRemoveOutcome::NotRegular ||
                       result.remove.outcome == TagRemoveOutcome::NoTag ||
                       result.remove.outcome == TagRemoveOutcome::Refused;
        break;
    case PlanAction::Rename:
        error = result.rename.error;
        // A name that was taken by the time of the rename has its own text, so this comes before
        // the general wording.
        if (error == EEXIST)
            return text(ResultNameTaken);
        changedSince = result.rename.outcome == FileRenameOutcome::NotRegular;
        break;
    case PlanAction::RecordName:
    case PlanAction::Leave:
        break;
    }
    return changedSince ? text(ResultChanged) : formatted(ResultFailed, error);
}

} // namespace

std::string fieldName(TagField field) {
    switch (field) {
    case TagField::Title:
        return text(TitleName);
    case TagField::Artist:
        return text(ArtistName);
    case TagField::Album:
        return text(AlbumName);
    case TagField::Year:
        return text(YearName);
    case TagField::Comment:
        return text(CommentName);
    case TagField::Genre:
        return text(GenreName);
    case TagField::Track:
        return text(TrackName);
    }
    // Reached only by a value outside the enumeration.
    return "";
}

std::string fieldValueText(const FieldChange& change, bool newValue, const PlanShow& show) {
    if (change.field == TagField::Genre || change.field == TagField::Track) {
        USHORT number = newValue ? change.newNumber : change.oldNumber;
        const char* name = change.field == TagField::Genre && show.genres != nullptr
                               ? show.genres->nameOf(number)
                               : nullptr;
        // Byte 255 is a genre like the others if the list has a name for it; without a name it
        // reads as none. Genre 17 without a list is shown as "17", while track 0 always reads as
        // none.
        bool none = change.field == TagField::Genre
                        ? number == NoGenre || (number == TagNoGenreByte && name == nullptr)
                        : number == 0;
        if (none)
            return text(NoValue);
        return name != nullptr ? std::string(name) : std::to_string(number);
    }
    // The quotes stay around an empty text too, so a cleared field shows as "" instead of a gap.
    return "\"" + decoded(newValue ? change.newText : change.oldText, show.tagPage) + "\"";
}

std::string leaveText(const PlannedFile& planned, PlanCommand command) {
    if (planned.reason == LeaveReason::None)
        return "";
    // These three have strings outside the numbered runs and must be caught before the id is
    // worked out below. Unchanged has a text of its own only for renames.
    if (planned.reason == LeaveReason::Unchanged && command == PlanCommand::Rename)
        return text(NameUnchanged);
    if (planned.reason == LeaveReason::ChangedSince)
        return text(ReasonChangedSince);
    if (planned.reason == LeaveReason::AsBefore)
        return text(ReasonAsBefore);
    // The strings follow the order of LeaveReason, so the two must be changed together. The reason
    // with value 1 takes string 220 and value 2 takes 221; from NoMatch on the count starts again
    // at 360.
    ULONG id = planned.reason >= LeaveReason::NoMatch
                   ? FirstOwnValuesReason + ULONG(planned.reason) - ULONG(LeaveReason::NoMatch)
                   : FirstReason + ULONG(planned.reason) - 1;
    if (planned.reason == LeaveReason::CannotEncode)
        return formatted(id, namesOf(planned.replacedFields).c_str());
    if (planned.reason == LeaveReason::TakenBySameFile)
        return formatted(id, planned.newPath.c_str());
    // The error number goes to each remaining reason, whether or not its string shows it: printf
    // formats ignore surplus arguments.
    return formatted(id, planned.error);
}

std::string planLine(const PlannedFile& planned, PlanCommand command, const PlanShow& show) {
    const char* path = planned.path.c_str();
    switch (planned.action) {
    case PlanAction::RecordName: // "PATH -> PATH": the name stays, .LONGNAME gets it
        // longNameToPut is what tells putting an old .LONGNAME back from recording the present
        // name; without it the line has the form of a rename.
        if (planned.longNameToPut)
            return formatted(FileLine, path, text(LongNamePutBack).c_str());
        return renameLine(planned);
    case PlanAction::Rename:
        return renameLine(planned);
    case PlanAction::WriteTag: {
        std::string fields = fieldsOfChanges(fieldChanges(planned), show, true);
        // An undo may put back bytes that no field reads otherwise (padding, a genre byte).
        if (fields.empty() && planned.exactTag)
            fields = text(TagPutBack);
        return formatted(FileLine, path, fields.c_str());
    }
    case PlanAction::RemoveTag: {
        std::string fields = fieldsOfChanges(fieldChanges(planned), show, false);
        // The colon comes only with fields to list; a tag that held nothing shows the bare text.
        std::string what = text(TagRemoved) + (fields.empty() ? "" : ": " + fields);
        return formatted(FileLine, path, what.c_str());
    }
    case PlanAction::Leave:
        break;
    }
    // The reason is formatted first and then set into the file's line, so a path or reason holding
    // a percent sign is not read as a format.
    return formatted(FileLine, path,
                     formatted(LeftAlone, leaveText(planned, command).c_str()).c_str());
}

std::string planSummary(const PlanCounts& counts) {
    // The casts make the arguments match the unsigned conversions of the string, which a variadic
    // call does not do by itself.
    return formatted(Summary, unsigned(counts.changing), unsigned(counts.left));
}

std::string resultLine(const PlannedFile& planned, const FileResult& result, bool quietLongName) {
    const char* path = planned.path.c_str();
    std::string reason;
    switch (result.outcome) {
    // Nothing was tried on this file, and its plan line has already given the reason.
    case RunOutcome::Left:
        return "";
    case RunOutcome::NotRun:
        reason = text(ResultNotRun);
        break;
    case RunOutcome::Changed:
        reason = text(ResultChanged);
        break;
    case RunOutcome::Done:
        // A rename that was done can still have a flaw to tell. A missing .LONGNAME comes before a
        // failed reopening, so one line never tells both; with quietLongName the test for the
        // reopening still takes place.
        if (result.rename.outcome == FileRenameOutcome::RenamedWithoutLongName && !quietLongName)
            reason = formatted(planned.action == PlanAction::RecordName ? NameNotRecorded
                                                                        : ResultLongName,
                               result.rename.error);
        else if (planned.action == PlanAction::Rename &&
                 result.rename.reload.state == LoadState::Unopenable)
            reason = formatted(ResultReload, result.rename.reload.error);
        else
            return "";
        break;
    case RunOutcome::Failed:
        reason = failureText(planned, result);
        break;
    }
    return formatted(FileLine, path, reason.c_str());
}
