// Editing a container's cell in place: an entry field over the cell, made at the first edit
// and hidden between edits, subclassed so that the focus leaving it takes its text.
#include "platform/pm/controls/container_state.h"
#include "platform/pm/pmwin.h"

namespace controls {

namespace {

constexpr ULONG EditorLimit = 0x7FFF; // the field's limit until the owner sets one

PFNWP entryFieldProc = nullptr; // the procedure every editor had before it was subclassed

MRESULT editorProc(HWND editor, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const MRESULT result = entryFieldProc ? entryFieldProc(editor, msg, mp1, mp2) : nullptr;
    if (msg == WM_SETFOCUS && LONGFROMMP(mp2) == FALSE) {
        const HWND container = WinQueryWindow(editor, QW_OWNER);
        if (Container* self = containerOf(container); self && self->edit.record)
            endEdit(container, true);
    }
    return result;
}

HWND makeEditor(HWND window) {
    const HWND editor = WinCreateWindow(window, WC_ENTRYFIELD, "", ES_AUTOSCROLL | ES_MARGIN, 0, 0,
                                        0, 0, window, HWND_TOP, CID_CNREDIT, nullptr, nullptr);
    if (editor != 0) {
        PFNWP original = WinSubclassWindow(editor, editorProc);
        if (entryFieldProc == nullptr)
            entryFieldProc = original;
    }
    return editor;
}

// The record's text pointer of a text column, where it lies inside the record, aligned.
PSZ* textPointerOf(RecordInfo& record, const FIELDINFO& field) {
    const bool fits = std::uint64_t(field.offStruct) + sizeof(PSZ) <= record.bytes;
    if ((field.flData & CFA_KINDMASK) != CFA_STRING || !fits || field.offStruct % alignof(PSZ))
        return nullptr;
    return reinterpret_cast<PSZ*>(reinterpret_cast<std::byte*>(record.record) + field.offStruct);
}

// Hides the editor; the focus it had goes to the container.
void closeEditor(HWND window, HWND editor) {
    if (editor == 0)
        return;
    if (WinQueryFocus(HWND_DESKTOP) == editor)
        WinSetFocus(HWND_DESKTOP, window);
    WinShowWindow(editor, FALSE);
}

// Asks the owner to take the new text; true when it did.
bool offerText(HWND window, RECORDCORE* record, FIELDINFO* field, const std::string& text) {
    Container* self = containerOf(window);
    RecordInfo* info = self ? self->records.find(record) : nullptr;
    if (info == nullptr || !info->inserted)
        return false;
    CNREDITDATA data{sizeof data,
                     window,
                     record,
                     field,
                     textPointerOf(*info, *field),
                     static_cast<ULONG>(text.size() + 1),
                     text.c_str()};
    return LONGFROMMR(notifyContainerOwner(window, CN_REALLOCPSZ, &data)) != FALSE;
}

} // namespace

bool isEditable(HWND window, const RecordInfo& record, const FIELDINFO& field) {
    const ULONG kind = field.flData & CFA_KINDMASK;
    return !(windowStyle(window) & CCS_READONLY) && !(field.flData & CFA_FIREADONLY) &&
           !(record.record->flRecordAttr & CRA_RECORDREADONLY) && record.inserted &&
           !record.hidden() && (kind == CFA_STRING || kind == CFA_ULONG || kind == CFA_TIME);
}

bool beginEdit(HWND window, RecordInfo& record, FIELDINFO& field) {
    RECORDCORE* const core = record.record;
    endEdit(window, true);
    Container* self = containerOf(window);
    RecordInfo* info = self ? self->records.find(core) : nullptr;
    if (info == nullptr || !isEditable(window, *info, field))
        return false;
    if (self->edit.editor == 0)
        self->edit.editor = makeEditor(window);
    const HWND editor = self->edit.editor;
    if (editor == 0)
        return false;
    const std::string text = cellText(*info, field);
    WinSendMsg(editor, EM_SETREADONLY, MPFROMLONG(FALSE), nullptr);
    WinSendMsg(editor, EM_SETCODEPAGE, MPFROMLONG(0), nullptr);
    WinSendMsg(editor, EM_SETTEXTLIMIT, MPFROMLONG(EditorLimit), nullptr);
    WinSetWindowText(editor, text.c_str());
    WinSendMsg(editor, EM_SETSEL,
               MPFROM2SHORT(0, USHORT(std::min<std::size_t>(text.size(), 0xFFFF))), nullptr);
    self->edit.record = info;
    self->edit.field = &field;
    self->edit.before = text;
    const bool scrolled = scrollToRow(window, *self, self->records.rowOf(*info));
    placeEditor(window, *self);
    controlChanged(window);
    CNREDITDATA data{sizeof data, window, core, &field, textPointerOf(*info, field), 0, nullptr};
    notifyContainerOwner(window, CN_BEGINEDIT, &data);
    self = containerOf(window);
    if (self == nullptr || self->edit.record != info)
        return false;
    WinShowWindow(editor, TRUE);
    WinSetFocus(HWND_DESKTOP, editor);
    if (scrolled)
        notifyScroll(window);
    return true;
}

bool endEdit(HWND window, bool keep) {
    Container* self = containerOf(window);
    if (self == nullptr || self->edit.record == nullptr)
        return false;
    RECORDCORE* const record = self->edit.record->record;
    FIELDINFO* const field = self->edit.field;
    const std::string text = keep ? storedWindowText(self->edit.editor) : std::string();
    const bool changedText = keep && text != self->edit.before;
    self->edit.record = nullptr;
    self->edit.field = nullptr;
    closeEditor(window, self->edit.editor);
    controlChanged(window);
    const bool taken = keep && (!changedText || offerText(window, record, field, text));
    if (taken && changedText && containerOf(window))
        controlChanged(window);
    self = containerOf(window);
    if (self == nullptr)
        return true;
    const RecordInfo* still = self->records.find(record);
    CNREDITDATA data{sizeof data,
                     window,
                     still && still->inserted ? record : nullptr,
                     field,
                     nullptr,
                     0,
                     taken ? text.c_str() : nullptr};
    notifyContainerOwner(window, CN_ENDEDIT, &data);
    return true;
}

void dropEdit(HWND window, Container& self) {
    self.edit.record = nullptr;
    self.edit.field = nullptr;
    closeEditor(window, self.edit.editor);
}

void placeEditor(HWND window, Container& self) {
    if (self.edit.record == nullptr)
        return;
    const LONG row = self.records.rowOf(*self.edit.record);
    const LONG column = self.fields.shownIndexOf(self.edit.field);
    if (row < 0 || column < 0) {
        dropEdit(window, self);
        return;
    }
    const RECTL cell = cellRect(window, self, row, column);
    WinSetWindowPos(self.edit.editor, 0, cell.xLeft, cell.yBottom, cell.xRight - cell.xLeft,
                    cell.yTop - cell.yBottom, SWP_MOVE | SWP_SIZE);
}

} // namespace controls
