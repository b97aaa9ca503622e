/*
 * Keeps the offsets and settings of an entry field in step with the window text, which is read
 * through storedWindowText and not held here. editCommonMessage picks the handler for an EM_
 * message; the handlers decode the parameters, update EditState and pack the answer. A text is
 * replaced through editStoreText, except in editSetTextLimit, which shortens it and clamps the
 * offsets itself. Code that stores a text must keep selStart <= selEnd <= text length, because
 * editClearSelection relies on it.
 */
#include "platform/pm/controls/edit_state.h"

#include "platform/pm/controls/control_util.h"
#include "platform/pm/controls/field_bytes.h"

#include <algorithm>
#include <string>

namespace controls {

namespace {

std::size_t textLength(HWND window) {
    return storedWindowText(window).size();
}

} // namespace

bool editReplaceText(HWND window, EditState& edit, std::string_view text, std::size_t cursor) {
    const std::string_view kept = cutToLimit(edit.codePage, text, edit.textLimit);
    editStoreText(window, edit, std::string(kept), cursor);
    return kept.size() < text.size();
}

void editStoreText(HWND window, EditState& edit, std::string text, std::size_t cursor) {
    // The size is read before text is moved away below. The first character goes back to 0 because
    // an offset into the old text may lie past the end of the new one.
    edit.selStart = edit.selEnd = std::min(cursor, text.size());
    edit.firstChar = 0;
    edit.changed = true;
    storeWindowText(window, std::move(text));
}

MRESULT editSetTextLimit(HWND window, EditState& edit, MPARAM mp1) {
    // Only the low 16 bits count, so a limit set by message is at most 65535.
    edit.textLimit = SHORT1FROMMP(mp1);
    const std::string& text = storedWindowText(window);
    if (const std::string_view cut = cutToLimit(edit.codePage, text, edit.textLimit);
        cut.size() < text.size()) {
        // `cut` points into `text`, so the prefix is copied out before the store puts another text
        // in its place. The offsets are clamped to the copy, not reset: limit 3 on "abcdef"
        // without a code page turns selection [2, 5) into [2, 3).
        const std::string kept(cut);
        storeWindowText(window, kept);
        edit.selStart = std::min(edit.selStart, kept.size());
        edit.selEnd = std::min(edit.selEnd, kept.size());
        edit.firstChar = std::min(edit.firstChar, kept.size());
    }
    controlChanged(window);
    return boolResult(true);
}

MRESULT editQueryTextLimit(const EditState& edit) {
    return longResult(static_cast<LONG>(edit.textLimit));
}

MRESULT editSetReadOnly(HWND window, EditState& edit, MPARAM mp1) {
    // The answer is the setting before this call, so it is read before being overwritten.
    const bool old = edit.readOnly;
    edit.readOnly = LONGFROMMP(mp1) != 0;
    controlChanged(window);
    return boolResult(old);
}

MRESULT editQueryReadOnly(const EditState& edit) {
    return boolResult(edit.readOnly);
}

MRESULT editSetSel(HWND window, EditState& edit, MPARAM mp1) {
    const std::size_t length = textLength(window);
    // Offsets past the end are clamped, not refused: 0 and 0xFFFF on "hello" select [0, 5).
    const std::size_t a = std::min<std::size_t>(SHORT1FROMMP(mp1), length);
    const std::size_t b = std::min<std::size_t>(SHORT2FROMMP(mp1), length);
    // The two ends may come in either order: 4 and 1 give [1, 4).
    edit.selStart = std::min(a, b);
    edit.selEnd = std::max(a, b);
    controlChanged(window);
    return boolResult(true);
}

MRESULT editQuerySel(const EditState& edit) {
    return MRFROM2SHORT(static_cast<USHORT>(edit.selStart), static_cast<USHORT>(edit.selEnd));
}

MRESULT editSetFirstChar(HWND window, EditState& edit, MPARAM mp1) {
    const LONG first = SLONGFROMMP(mp1);
    // Refused here, where editSetSel would clamp; the length itself still passes, so "hello" takes
    // 0 to 5.
    if (first < 0 || static_cast<std::size_t>(first) > textLength(window))
        return boolResult(false);
    edit.firstChar = static_cast<std::size_t>(first);
    controlChanged(window);
    return boolResult(true);
}

MRESULT editQueryFirstChar(const EditState& edit) {
    return longResult(static_cast<LONG>(edit.firstChar));
}

MRESULT editQueryChanged(EditState& edit) {
    // Asking clears the flag: a second query answers FALSE unless a text was stored in between.
    const bool changed = edit.changed;
    edit.changed = false;
    return boolResult(changed);
}

MRESULT editSetCodePage(EditState& edit, MPARAM mp1) {
    const ULONG number = LONGFROMMP(mp1);
    // Number 0 takes the code page away, and the limit then counts the text's own bytes. An
    // unknown number leaves the earlier page in force.
    if (number == 0) {
        edit.codePage = nullptr;
        return boolResult(true);
    }
    const CodePage* page = findCodePage(number);
    if (page == nullptr)
        return boolResult(false);
    // The text is not measured again, so it may now stand over the limit; editInput still lets it
    // be shortened. The state keeps only the pointer, so the page must outlive it.
    edit.codePage = page;
    return boolResult(true);
}

MRESULT editQueryCodePage(const EditState& edit) {
    return MRFROMLONG(edit.codePage ? edit.codePage->number : 0);
}

MRESULT editClearSelection(HWND window, EditState& edit) {
    if (edit.readOnly || edit.selStart == edit.selEnd)
        return boolResult(false);
    std::string text = storedWindowText(window);
    // Needs selStart within the text, as erase throws std::out_of_range beyond its end.
    text.erase(edit.selStart, edit.selEnd - edit.selStart);
    editStoreText(window, edit, std::move(text), edit.selStart); // removing never cuts more
    return boolResult(true);
}

bool editCommonMessage(HWND window, EditState& edit, ULONG msg, MPARAM mp1, MRESULT& result) {
    switch (msg) {
    case EM_SETTEXTLIMIT:
        result = editSetTextLimit(window, edit, mp1);
        return true;
    case EM_QUERYTEXTLIMIT:
        result = editQueryTextLimit(edit);
        return true;
    case EM_SETCODEPAGE:
        result = editSetCodePage(edit, mp1);
        return true;
    case EM_QUERYCODEPAGE:
        result = editQueryCodePage(edit);
        return true;
    case EM_SETREADONLY:
        result = editSetReadOnly(window, edit, mp1);
        return true;
    case EM_QUERYREADONLY:
        result = editQueryReadOnly(edit);
        return true;
    case EM_SETSEL:
        result = editSetSel(window, edit, mp1);
        return true;
    case EM_QUERYSEL:
        result = editQuerySel(edit);
        return true;
    case EM_SETFIRSTCHAR:
        result = editSetFirstChar(window, edit, mp1);
        return true;
    case EM_QUERYFIRSTCHAR:
        result = editQueryFirstChar(edit);
        return true;
    case EM_QUERYCHANGED:
        result = editQueryChanged(edit);
        return true;
    case EM_CLEAR:
        result = editClearSelection(window, edit);
        return true;
    default:
        // `result` is left untouched here, so the caller must use it only after true.
        return false;
    }
}

void editFillView(const EditState& edit, ControlView& view) {
    view.textLimit = static_cast<ULONG>(edit.textLimit);
    view.readOnly = edit.readOnly;
    view.selectionStart = static_cast<LONG>(edit.selStart);
    view.selectionEnd = static_cast<LONG>(edit.selEnd);
    view.firstChar = static_cast<LONG>(edit.firstChar);
}

} // namespace controls
