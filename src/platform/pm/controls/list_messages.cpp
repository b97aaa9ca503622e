/*
 * Turns the message parameters of the list classes into calls on a ListStore, and the store's
 * answers back into message results. Pointers and indexes are checked before the store is changed,
 * so a refused request leaves the list as it was. listCommonMessage routes the messages that need
 * nothing beyond the ListItems; insertion and the selection query stay separate, because the
 * caller has to move its cursor afterwards or supply it. Only listSetTopIndex calls
 * controlChanged, so after an insertion the caller does that itself.
 */
#include "platform/pm/controls/list_messages.h"

#include "platform/pm/controls/control_util.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace controls {

namespace {

LONG countOf(const ListItems& list) {
    return static_cast<LONG>(list.store.size());
}

// Where LIT_ codes or an index put an insertion; false for a bad index.
bool placeOf(const ListItems& list, LONG where, ListPlace& place, std::size_t& index) {
    // The end of the list is the default, which is what LIT_END needs. For the sort codes it is
    // only a filler, as the store finds the place from the text.
    index = list.store.size();
    place = where == LIT_SORTASCENDING    ? ListPlace::sortAscending
            : where == LIT_SORTDESCENDING ? ListPlace::sortDescending
                                          : ListPlace::atIndex;
    if (where >= 0)
        index = static_cast<std::size_t>(where);
    // An index equal to the size is accepted and appends: with 3 items, 0 to 3 pass and 4 fails.
    // Other negative values fail too, although place and index are filled in by then, so the
    // result has to be tested before they are used.
    return where == LIT_END || where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING ||
           (where >= 0 && index <= list.store.size());
}

} // namespace

LONG listValidIndex(const ListItems& list, MPARAM mp1) {
    const LONG index = indexFromMP(mp1);
    // Compared as LONG, so that a negative index is refused before a caller casts it to
    // std::size_t, where it would become a huge number.
    return index >= 0 && index < countOf(list) ? index : -1;
}

LONG listInsertItem(ListItems& list, MPARAM mp1, MPARAM mp2) {
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
    ListPlace place;
    std::size_t index;
    if (!text || !placeOf(list, indexFromMP(mp1), place, index))
        return LIT_ERROR;
    if (place != ListPlace::atIndex)
        index = list.store.insertSorted(text, place == ListPlace::sortDescending);
    else
        index = list.store.insertAt(index, text);
    return index == ListStore::npos ? LIT_MEMERROR : static_cast<LONG>(index);
}

LONG listInsertItems(ListItems& list, MPARAM mp1, MPARAM mp2) {
    const auto* batch = static_cast<const LISTINSERT*>(PVOIDFROMMP(mp1));
    const auto* texts = static_cast<const PSZ*>(PVOIDFROMMP(mp2));
    ListPlace place;
    std::size_t index;
    // A null text array is accepted when the count is zero, but the index in the record must still
    // be good.
    if (!batch || (!texts && batch->ulItemCount != 0) ||
        !placeOf(list, batch->lItemIndex, place, index))
        return LIT_ERROR;
    std::vector<std::string_view> views;
    views.reserve(batch->ulItemCount);
    // All text pointers are checked before the store is touched: a null as the third of five texts
    // refuses the batch instead of leaving two items behind. The views borrow the caller's
    // strings, which must stay in place until insertBatch returns.
    for (ULONG i = 0; i < batch->ulItemCount; ++i) {
        if (!texts[i])
            return LIT_ERROR;
        views.emplace_back(texts[i]);
    }
    // Without plIndexes this stays empty, so no positions are asked for and the copy loop below
    // does nothing.
    std::vector<std::size_t> entries(batch->plIndexes ? views.size() : 0);
    const std::size_t inserted =
        list.store.insertBatch(views, place, index, (batch->fl & LIF_UNIQUE) != 0, entries);
    if (inserted == ListStore::npos)
        return LIT_MEMERROR;
    // These are positions after the whole batch: adding b and then a in ascending order to an
    // empty list gives 1 and 0. The caller's array is written only on success and needs room for
    // ulItemCount entries.
    for (std::size_t i = 0; i < entries.size(); ++i)
        batch->plIndexes[i] = static_cast<LONG>(entries[i]);
    return static_cast<LONG>(inserted);
}

MRESULT listQueryItemCount(const ListItems& list) {
    return longResult(countOf(list));
}

MRESULT listQueryItemText(const ListItems& list, MPARAM mp1, MPARAM mp2) {
    const ItemTextQuery query = itemTextQueryFromMP(mp1);
    // textAt refuses an index past the end itself, so only a negative one has to be caught before
    // the cast.
    const std::optional<std::string_view> text =
        query.index < 0 ? std::nullopt : list.store.textAt(static_cast<std::size_t>(query.index));
    const std::size_t copied = copyText(text.value_or(std::string_view()),
                                        static_cast<char*>(PVOIDFROMMP(mp2)), query.bufferSize);
    return longResult(static_cast<LONG>(copied));
}

MRESULT listQueryItemTextLength(const ListItems& list, MPARAM mp1) {
    const LONG index = listValidIndex(list, mp1);
    if (index < 0)
        return longResult(LIT_ERROR);
    // The optional is dereferenced untested because listValidIndex has shown that the item exists.
    return longResult(
        static_cast<LONG>(list.store.textAt(static_cast<std::size_t>(index))->size()));
}

MRESULT listSetItemHandle(ListItems& list, MPARAM mp1, MPARAM mp2) {
    const LONG index = listValidIndex(list, mp1);
    if (index < 0)
        return boolResult(false);
    return boolResult(list.store.setHandle(static_cast<std::size_t>(index), LONGFROMMP(mp2)));
}

MRESULT listQueryItemHandle(const ListItems& list, MPARAM mp1) {
    const LONG index = listValidIndex(list, mp1);
    return MRFROMLONG(index < 0 ? 0 : list.store.handleAt(static_cast<std::size_t>(index)));
}

MRESULT listSearchString(const ListItems& list, MPARAM mp1, MPARAM mp2) {
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
    const USHORT flags = SHORT1FROMMP(mp1);
    const LONG start = shortIndex(SHORT2FROMMP(mp1));
    if (!text || (start != LIT_FIRST && (start < 0 || start >= countOf(list))))
        return longResult(LIT_ERROR);
    // LSS_SUBSTRING wins when both flags are set.
    const ListMatch match = (flags & LSS_SUBSTRING) ? ListMatch::substring
                            : (flags & LSS_PREFIX)  ? ListMatch::prefix
                                                    : ListMatch::whole;
    // Starting one past the given item lets a caller step from match to match. With start 4 in a
    // list of 5, `from` is 5, which ListStore::search turns into 0; the start item itself is
    // examined last.
    const std::size_t from = start == LIT_FIRST ? 0 : static_cast<std::size_t>(start) + 1;
    return longResult(
        itemResult(list.store.search(text, match, (flags & LSS_CASESENSITIVE) != 0, from)));
}

MRESULT listSetTopIndex(HWND window, ListItems& list, MPARAM mp1) {
    const LONG index = listValidIndex(list, mp1);
    if (index < 0)
        return boolResult(false);
    list.topIndex = index;
    controlChanged(window);
    return boolResult(true);
}

MRESULT listQueryTopIndex(const ListItems& list) {
    if (countOf(list) == 0)
        return longResult(LIT_NONE);
    // The stored index can lie past the end after deletions, so it is clamped when read: a stored
    // 9 with 5 items left gives 4.
    return longResult(std::min(list.topIndex, countOf(list) - 1));
}

MRESULT listQuerySelection(const ListItems& list, LONG cursor, MPARAM mp1) {
    const LONG start = indexFromMP(mp1);
    if (start == LIT_CURSOR)
        return longResult(cursor);
    if (start != LIT_FIRST && (start < 0 || start >= countOf(list)))
        return longResult(LIT_ERROR);
    // Unlike a text search this does not wrap: after the last item `from` equals the size and
    // nothing is found, which ends a caller's loop over the selection.
    const std::size_t from = start == LIT_FIRST ? 0 : static_cast<std::size_t>(start) + 1;
    return longResult(itemResult(list.store.nextSelected(from)));
}

bool listCommonMessage(HWND window, ListItems& list, ULONG msg, MPARAM mp1, MPARAM mp2,
                       MRESULT& result) {
    switch (msg) {
    case LM_QUERYITEMCOUNT:
        result = listQueryItemCount(list);
        return true;
    case LM_QUERYITEMTEXT:
        result = listQueryItemText(list, mp1, mp2);
        return true;
    case LM_QUERYITEMTEXTLENGTH:
        result = listQueryItemTextLength(list, mp1);
        return true;
    case LM_SETITEMHANDLE:
        result = listSetItemHandle(list, mp1, mp2);
        return true;
    case LM_QUERYITEMHANDLE:
        result = listQueryItemHandle(list, mp1);
        return true;
    case LM_SEARCHSTRING:
        result = listSearchString(list, mp1, mp2);
        return true;
    case LM_SETTOPINDEX:
        result = listSetTopIndex(window, list, mp1);
        return true;
    case LM_QUERYTOPINDEX:
        result = listQueryTopIndex(list);
        return true;
    default:
        return false;
    }
}

void listFillView(const ListItems& list, ControlView& view) {
    view.itemCount = countOf(list);
    view.selected.clear();
    // Jumps from one selected item to the next, so the cost follows the number selected rather
    // than the list's length, and the indexes come out in ascending order.
    for (std::size_t i = list.store.nextSelected(0); i != ListStore::npos;
         i = list.store.nextSelected(i + 1))
        view.selected.push_back(static_cast<LONG>(i));
    view.topIndex = LONGFROMMR(listQueryTopIndex(list));
}

} // namespace controls
