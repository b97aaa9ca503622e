/*
 * Builds the object by appending to one string from left to right, with no JSON tree in between.
 * planJson writes path first, and each later member brings its own leading comma, so nothing can
 * go ahead of path. Keys and the words from actionKey, reasonKey, fieldKey and outcomeKey go in
 * unescaped, while paths, messages and tag texts pass through appendJsonString.
 */
#include "cli/plan_json.h"

#include "batch/run_plan.h"
#include "cli/json_text.h"
#include "platform/codepage/text_conversion.h"

namespace {

void appendText(std::string& out, const char* key, const std::string& text) {
    out += ",\"";
    out += key;
    out += "\":";
    appendJsonString(out, text);
}

// Empty text stands for "none" here, so a reader gets null and not "".
void appendNullOr(std::string& out, const char* key, const std::string& text) {
    if (text.empty()) {
        out += ",\"";
        out += key;
        out += "\":null";
        return;
    }
    appendText(out, key, text);
}

// Without a page the bytes go on unchanged.
std::string decoded(const std::string& bytes, const CodePage* page) {
    return page != nullptr ? decodeText(*page, bytes).text : bytes;
}

// One value of a change: a number for the genre (null for none) and the track, else the text.
void appendValue(std::string& out, const char* key, const FieldChange& change, bool newValue,
                 const PlanShow& show) {
    out += ",\"";
    out += key;
    out += "\":";
    if (change.field == TagField::Genre || change.field == TagField::Track) {
        USHORT number = newValue ? change.newNumber : change.oldNumber;
        // NoGenre means null for a genre only: a track of the same value, or track 0, is still
        // written as a number.
        out +=
            change.field == TagField::Genre && number == NoGenre ? "null" : std::to_string(number);
        return;
    }
    appendJsonString(out, decoded(newValue ? change.newText : change.oldText, show.tagPage));
}

void appendChanges(std::string& out, const PlannedFile& planned, const PlanShow& show) {
    out += ",\"changes\":[";
    bool first = true;
    for (const FieldChange& change : fieldChanges(planned)) {
        // Two changes give [{...},{...}], and none gives [].
        out += first ? "{" : ",{";
        first = false;
        out += "\"field\":\"";
        out += fieldKey(change.field);
        out += "\"";
        appendValue(out, "old", change, false, show);
        appendValue(out, "new", change, true, show);
        if (change.cut)
            out += ",\"cut\":true";
        if (change.replaced)
            out += ",\"replaced\":true";
        out += "}";
    }
    out += "]";
}

} // namespace

std::string planJson(const PlannedFile& planned, PlanCommand command, const PlanShow& show,
                     const FileResult* result, const std::string& error) {
    std::string out = "{\"path\":";
    appendJsonString(out, planned.path);
    out += ",\"action\":\"";
    out += actionKey(planned.action);
    out += "\"";
    if (planned.reason == LeaveReason::None)
        out += ",\"reason\":null,\"reasonText\":null";
    else {
        out += ",\"reason\":\"";
        out += reasonKey(planned.reason);
        out += "\"";
        appendText(out, "reasonText", leaveText(planned, command));
    }
    // For other actions newPath is null, whatever planned.newPath holds.
    const bool named =
        planned.action == PlanAction::Rename || planned.action == PlanAction::RecordName;
    appendNullOr(out, "newPath", named ? planned.newPath : "");
    out += planned.numbered ? ",\"numbered\":true" : ",\"numbered\":false";
    appendChanges(out, planned, show);
    // A dry run passes no result, so both members are absent and error is ignored; after a run an
    // empty error becomes null.
    if (result != nullptr) {
        out += ",\"result\":\"";
        out += outcomeKey(result->outcome);
        out += "\"";
        appendNullOr(out, "error", error);
    }
    out += "}";
    return out;
}
