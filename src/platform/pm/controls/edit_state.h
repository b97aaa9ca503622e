// The editing state of an entry field, shared by the entry field class and the field of a
// combo box: text limit with the code page it counts in, read-only flag, selection, first
// character shown and the changed flag. The text itself is the window text the model stores,
// always UTF-8 (or bytes as the program gave them). Internal to controls/.
#pragma once

#include "platform/codepage/code_pages.h"
#include "platform/pm/window_class.h"

#include <cstddef>
#include <string_view>

namespace controls {

struct EditState {
    std::size_t textLimit = 32;         // most bytes the text may hold (32 until EM_SETTEXTLIMIT)
    const CodePage* codePage = nullptr; // the limit counts bytes of it; none: the text's bytes
    bool readOnly = false;              // the person cannot change the text
    std::size_t selStart = 0;           // selection [selStart, selEnd), in bytes of the text
    std::size_t selEnd = 0;
    std::size_t firstChar = 0; // byte index of the first character shown
    bool changed = false;      // the text changed since the last EM_QUERYCHANGED
};

// Replaces the window's text by text cut to the limit, marks it changed and puts the cursor
// at `cursor` (clamped to the new text). Returns true when the text had to be cut.
bool editReplaceText(HWND window, EditState& edit, std::string_view text, std::size_t cursor);
// Replaces the window's text by text as it is, marks it changed and puts the cursor there.
void editStoreText(HWND window, EditState& edit, std::string text, std::size_t cursor);

// The handlers of the EM_ messages both classes take. Each returns the message's result.
MRESULT editSetTextLimit(HWND window, EditState& edit, MPARAM mp1);
MRESULT editQueryTextLimit(const EditState& edit);
MRESULT editSetReadOnly(HWND window, EditState& edit, MPARAM mp1);
MRESULT editQueryReadOnly(const EditState& edit);
MRESULT editSetSel(HWND window, EditState& edit, MPARAM mp1);
MRESULT editQuerySel(const EditState& edit);
MRESULT editSetFirstChar(HWND window, EditState& edit, MPARAM mp1);
MRESULT editQueryFirstChar(const EditState& edit);
MRESULT editQueryChanged(EditState& edit);
MRESULT editSetCodePage(EditState& edit, MPARAM mp1);
MRESULT editQueryCodePage(const EditState& edit);
// EM_CLEAR: deletes the selected bytes; FALSE when read-only or nothing is selected.
MRESULT editClearSelection(HWND window, EditState& edit);

// Answers the EM_ messages whose handling is the same in every class with an edit state (text
// limit, code page, read-only, selection, first character, changed, clear): true with the result in
// `result`, false for any other message. A class that does more on one of them handles that
// message before it asks here.
bool editCommonMessage(HWND window, EditState& edit, ULONG msg, MPARAM mp1, MRESULT& result);

// Fills in the entry part of a control view.
void editFillView(const EditState& edit, ControlView& view);

} // namespace controls
