/*
 * Shows a plan in a modal dialog and reports whether the person chose to go on. confirmPlan keeps
 * the PlanDialogState on its stack and hands it to WinLoadDlg; WM_INITDLG stores its address in
 * the window, where later messages find it. A click on a field's box has the plan made again and
 * written over the caller's, then shown, so the caller ends up with the plan last on screen.
 */
#include "batch/plan_dialog.h"

#include "base/globals.h"
#include "platform/pm/pmwin.h"

using namespace plan_dialog;

namespace {

// Refers to the caller's objects and owns nothing; fields is null for a command without fields to
// choose.
struct PlanDialogState {
    Plan& plan;
    const PlanShow& show;
    FieldChoice* fields;
};

// Null until initialise has stored the pointer.
PlanDialogState* stateOf(HWND dialog) {
    return static_cast<PlanDialogState*>(WinQueryWindowPtr(dialog, QWL_USER));
}

// Needs the boxes' ids to run on in the order of TagField: Year is 3, so its box is 33 + 3 = 36.
USHORT boxOf(TagField field) {
    return USHORT(IdFirstField + USHORT(field));
}

void showPlan(HWND dialog, const PlanDialogState& state) {
    WinSetDlgItemText(dialog, IdSummary, planSummary(state.plan.counts()).c_str());
    showPlanLines(WinWindowFromID(dialog, IdLines), state.plan, state.show);
}

// A plan without fields to choose among: the group of check boxes goes, and the list takes
// its room.
void dropFieldBoxes(HWND dialog) {
    SWP group = {}, list = {};
    WinQueryWindowPos(WinWindowFromID(dialog, IdFields), &group);
    WinQueryWindowPos(WinWindowFromID(dialog, IdLines), &list);
    // Takes in the group frame too, whose id comes just before the first box.
    for (USHORT id = IdFields; id < boxOf(TagField::Track) + 1; ++id)
        WinShowWindow(WinWindowFromID(dialog, id), FALSE);
    // Presentation Manager counts y upwards from the bottom, so y + cy is the top edge. With the
    // group at 100, 40 high, top is 140. A label 10 high moves to 130, and a list at 20 with a gap
    // of 4 becomes 140 - 10 - 4 - 20 = 106 high, its lower edge unmoved.
    LONG top = group.y + group.cy;
    SWP label = {};
    HWND labelWindow = WinWindowFromID(dialog, IdListLabel);
    WinQueryWindowPos(labelWindow, &label);
    LONG labelGap = label.y - (list.y + list.cy);
    WinSetWindowPos(labelWindow, 0, label.x, top - label.cy, 0, 0, SWP_MOVE);
    WinSetWindowPos(WinWindowFromID(dialog, IdLines), 0, list.x, list.y, list.cx,
                    top - label.cy - labelGap - list.y, SWP_SIZE);
}

void setFieldBoxes(HWND dialog, const FieldChoice& fields) {
    for (std::size_t i = 0; i < TagFieldKinds; ++i) {
        FieldSet bit = fieldBit(TagField(i));
        HWND box = WinWindowFromID(dialog, boxOf(TagField(i)));
        WinSendMsg(box, BM_SETCHECK, MPFROMSHORT((fields.ticked & bit) != 0 ? 1 : 0), 0);
        WinEnableWindow(box, (fields.offered & bit) != 0);
    }
}

MRESULT initialise(HWND dialog, PlanDialogState& state) {
    WinSetWindowPtr(dialog, QWL_USER, &state);
    if (state.fields != nullptr)
        setFieldBoxes(dialog, *state.fields);
    else
        dropFieldBoxes(dialog);
    showPlan(dialog, state);
    // The focus starts on the default button, Cancel: Enter changes nothing.
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, CmdCancel));
    // TRUE tells Presentation Manager that the focus has been set here; with FALSE it would place
    // the focus itself.
    return MRFROMLONG(TRUE);
}

// A field's box was clicked: the plan is made again with the fields ticked now.
void fieldClicked(HWND dialog, PlanDialogState& state, USHORT id) {
    // Notification codes have a meaning per control class, so the id must show that a field's box
    // sent this one.
    if (state.fields == nullptr || id < boxOf(TagField::Title) || id > boxOf(TagField::Track))
        return;
    FieldSet bit = fieldBit(TagField(id - IdFirstField));
    bool checked = SHORT1FROMMR(WinSendDlgItemMsg(dialog, id, BM_QUERYCHECK, 0, 0)) != 0;
    FieldSet ticked = checked ? (state.fields->ticked | bit) : (state.fields->ticked & ~bit);
    if (ticked == state.fields->ticked)
        return;
    state.fields->ticked = ticked;
    // Assigns through the reference to the caller's plan, so showPlan and confirmPlan's caller see
    // the new one.
    state.plan = state.fields->replan(ticked);
    showPlan(dialog, state);
}

MRESULT planDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG)
        return initialise(dialog, *static_cast<PlanDialogState*>(PVOIDFROMMP(mp2)));
    PlanDialogState* state = stateOf(dialog);
    if (state != nullptr && msg == WM_CONTROL && SHORT2FROMMP(mp1) == BN_CLICKED) {
        fieldClicked(dialog, *state, SHORT1FROMMP(mp1));
        return 0;
    }
    // The buttons' WM_COMMAND ends up here too: the default procedure dismisses the dialog with
    // the button's id as the result.
    return WinDefDlgProc(dialog, msg, mp1, mp2);
}

} // namespace

void showPlanLines(HWND list, const Plan& plan, const PlanShow& show) {
    std::vector<std::string> lines;
    lines.reserve(plan.files.size());
    for (const PlannedFile& file : plan.files)
        lines.push_back(planLine(file, plan.command, show));
    // Holds pointers into lines, so lines must be complete before this is filled and must outlive
    // the insertion.
    std::vector<PSZ> texts;
    texts.reserve(lines.size());
    for (std::string& line : lines)
        texts.push_back(line.data());
    WinSendMsg(list, LM_DELETEALL, 0, 0);
    LISTINSERT insert = {LIT_END, ULONG(texts.size()), 0, nullptr};
    if (!texts.empty())
        WinSendMsg(list, LM_INSERTMULTITEMS, MPFROMP(&insert), MPFROMP(texts.data()));
}

bool confirmPlan(HWND owner, const std::string& caption, const std::string& goText, Plan& plan,
                 const PlanShow& show, FieldChoice* fields) {
    PlanDialogState state{plan, show, fields};
    // WM_INITDLG is handled before this returns, so the boxes and lines are filled by the time the
    // caption is set.
    HWND dialog =
        WinLoadDlg(HWND_DESKTOP, owner, planDialogProc, languageModuleHandle, DialogId, &state);
    if (dialog == 0)
        return false;
    WinSetWindowText(dialog, caption.c_str());
    WinSetDlgItemText(dialog, CmdGo, goText.c_str());
    ULONG result = WinProcessDlg(dialog);
    // Dismissing a dialog only hides it. It is destroyed while state, which its window points to,
    // still exists.
    WinDestroyWindow(dialog);
    return result == DID_OK;
}
