// The confirmation of a command over the list (dialog 11 of the language module): the
// command's name, how many files change and how many are left alone, for a tag write the fields
// it writes (each with a check box, so that one can be left out), and the plan's lines, one a
// file, to scroll through. Cancel is the default button; nothing is changed here.
#pragma once

#include "batch/plan.h"
#include "batch/plan_text.h"
#include "platform/pm/dialog.h"

#include <functional>
#include <string>
#include <vector>

namespace plan_dialog {

constexpr ULONG DialogId = 11;

constexpr USHORT IdSummary = 31;         // static text: the counts of the plan
constexpr USHORT IdFields = 32;          // group frame of the field check boxes
constexpr USHORT IdFirstField = 33;      // check boxes 33 to 39: title ... track, by TagField
constexpr USHORT IdListLabel = 40;       // static text above the list
constexpr USHORT IdLines = 41;           // list box: the plan's lines
constexpr USHORT CmdGo = USHORT(DID_OK); // runs the command; its text is the program's
constexpr USHORT CmdCancel = USHORT(DID_CANCEL); // the default button

} // namespace plan_dialog

// The fields of a tag write that the person chooses among. replan gives the plan with the
// fields of ticked (a subset of offered) and no others.
struct FieldChoice {
    FieldSet offered = 0; // fields with a value to write; the others' boxes are disabled
    FieldSet ticked = 0;  // ticked now
    std::function<Plan(FieldSet ticked)> replan;
};

// Fills the list box list with the lines of plan, replacing what it held: one insertion for
// the whole plan.
void showPlanLines(HWND list, const Plan& plan, const PlanShow& show);

// Runs the dialog modally over owner with caption as its title and goText on the button that
// runs the command. With fields (a tag write) it shows their check boxes; each change of one
// makes plan anew through fields->replan and shows it. True when the person chose to go on:
// plan (and fields->ticked) then hold what was shown last. False for Cancel, Esc, the close
// button, or when the dialog could not be loaded.
bool confirmPlan(HWND owner, const std::string& caption, const std::string& goText, Plan& plan,
                 const PlanShow& show, FieldChoice* fields);
