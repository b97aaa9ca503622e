// The entry field class (WC_ENTRYFIELD): one line of text with a limit in bytes of a code page,
// a read-only mode, a selection and the first character shown. It reports EN_CHANGE to its
// owner when its text changes, by the program or by the person, and EN_OVERFLOW when typed
// text did not fit; it beeps at what it refuses.
#include "platform/pm/controls/control_util.h"
#include "platform/pm/controls/edit_input.h"
#include "platform/pm/controls/edit_state.h"
#include "platform/pm/controls/registry.h"
#include "platform/pm/window.h"

#include <memory>
#include <string>

namespace controls {

namespace {

struct EntryField : ControlData {
    EditState edit; // limit, read-only flag, selection, first character, changed flag
};

EntryField* stateOf(HWND window) {
    return controlDataAs<EntryField>(window);
}

MRESULT create(HWND window) {
    auto state = std::make_unique<EntryField>();
    state->edit.readOnly = (windowStyle(window) & ES_READONLY) != 0;
    setControlData(window, std::move(state));
    return 0;
}

// WinSetWindowText: the program's text, cut to the limit.
MRESULT setText(HWND window, EntryField& self, MPARAM mp1) {
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp1));
    editReplaceText(window, self.edit, text ? text : "", 0);
    notifyOwner(window, EN_CHANGE);
    return boolResult(true);
}

// What the person typed or pasted (editInput), unless the field is read-only.
MRESULT inputText(HWND window, EntryField& self, MPARAM mp1, MPARAM mp2) {
    if (self.edit.readOnly)
        return boolResult(false);
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp1));
    const InputOutcome outcome = editInput(window, self.edit, text ? text : "", mp2 != nullptr);
    if (outcome.changed)
        notifyOwner(window, EN_CHANGE);
    if (outcome.overLimit)
        notifyOwner(window, EN_OVERFLOW);
    if (outcome.refused())
        WinAlarm(HWND_DESKTOP, WA_WARNING);
    return boolResult(true);
}

MRESULT setReadOnly(HWND window, EntryField& self, MPARAM mp1) {
    const MRESULT old = editSetReadOnly(window, self.edit, mp1);
    setWindowStyleBits(window, ES_READONLY, self.edit.readOnly ? ES_READONLY : 0);
    return old;
}

MRESULT queryView(const EntryField& self, MPARAM mp1) {
    if (auto* view = static_cast<ControlView*>(PVOIDFROMMP(mp1)))
        editFillView(self.edit, *view);
    return boolResult(true);
}

MRESULT entryFieldProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE)
        return create(window);
    EntryField* self = stateOf(window);
    if (!self)
        return WinDefWindowProc(window, msg, mp1, mp2);
    switch (msg) {
    case WM_SETWINDOWTEXT:
        return setText(window, *self, mp1);
    case WM_INPUTTEXT:
        return inputText(window, *self, mp1, mp2);
    case EM_SETREADONLY:
        return setReadOnly(window, *self, mp1);
    case WM_QUERYCONTROLVIEW:
        return queryView(*self, mp1);
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_ENTRYFIELD);
    default:
        break;
    }
    MRESULT answer = nullptr;
    if (editCommonMessage(window, self->edit, msg, mp1, answer))
        return answer;
    return WinDefWindowProc(window, msg, mp1, mp2);
}

} // namespace

void registerEntryField() {
    WinRegisterClass(0, WC_ENTRYFIELD, entryFieldProc, 0, 0);
}

} // namespace controls
