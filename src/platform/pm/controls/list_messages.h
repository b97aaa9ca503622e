// The LM_ messages that the list box and the combo box answer alike, on the items they keep.
// Both classes call these from their own window procedures; selection, deletion and text
// changes stay with each class, because what they report and show differs. A bad index gets
// LIT_ERROR where the message returns an index or a count, FALSE where it returns a flag.
// Internal to controls/.
#pragma once

#include "platform/pm/controls/list_store.h"
#include "platform/pm/window_class.h"

namespace controls {

struct ListItems {
    ListStore store;   // texts, item handles and selection flags in list order
    LONG topIndex = 0; // the item shown first (LM_SETTOPINDEX)
};

// LM_INSERTITEM: mp1 = index, LIT_END, LIT_SORTASCENDING or LIT_SORTDESCENDING; mp2 = text.
// Returns the new item's index, or LIT_ERROR (nothing inserted) for a bad index or no text,
// LIT_MEMERROR when the list cannot hold it.
LONG listInsertItem(ListItems& list, MPARAM mp1, MPARAM mp2);
// LM_INSERTMULTITEMS: mp1 = LISTINSERT*, mp2 = the texts. Returns the number inserted, or
// LIT_ERROR (no record, a bad index, a missing text) or LIT_MEMERROR, with nothing inserted.
LONG listInsertItems(ListItems& list, MPARAM mp1, MPARAM mp2);
// The item index in mp1 when it names an item, else -1.
LONG listValidIndex(const ListItems& list, MPARAM mp1);

MRESULT listQueryItemCount(const ListItems& list);
// LM_QUERYITEMTEXT: mp1 = MPFROM2SHORT(index, buffer size), mp2 = buffer. Returns the bytes
// copied; a bad index copies an empty text and returns 0.
MRESULT listQueryItemText(const ListItems& list, MPARAM mp1, MPARAM mp2);
MRESULT listQueryItemTextLength(const ListItems& list, MPARAM mp1);
MRESULT listSetItemHandle(ListItems& list, MPARAM mp1, MPARAM mp2);
// The handle, or 0 for a bad index.
MRESULT listQueryItemHandle(const ListItems& list, MPARAM mp1);
// LM_SEARCHSTRING: mp1 = MPFROM2SHORT(LSS_* flags, LIT_FIRST or the index to search after),
// mp2 = text. Without LSS_PREFIX or LSS_SUBSTRING the whole text must match. The search
// wraps around to the top. Returns the index, LIT_NONE, or LIT_ERROR for a bad start.
MRESULT listSearchString(const ListItems& list, MPARAM mp1, MPARAM mp2);
MRESULT listSetTopIndex(HWND window, ListItems& list, MPARAM mp1);
MRESULT listQueryTopIndex(const ListItems& list);
// LM_QUERYSELECTION: mp1 = LIT_FIRST (the first selected item), LIT_CURSOR (`cursor`), or an
// index: the first selected item after it. Returns the index, LIT_NONE, or LIT_ERROR.
MRESULT listQuerySelection(const ListItems& list, LONG cursor, MPARAM mp1);

// Answers the LM_ messages whose handling is the same in every list class (item count, texts
// and their lengths, handles, search, top index): true with the result in `result`, false for
// any other message, which the class handles itself.
bool listCommonMessage(HWND window, ListItems& list, ULONG msg, MPARAM mp1, MPARAM mp2,
                       MRESULT& result);

// Fills in the item part of a control view.
void listFillView(const ListItems& list, ControlView& view);

} // namespace controls
