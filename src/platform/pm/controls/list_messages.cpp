#include "platform/pm/controls/list_messages.h"

#include "platform/pm/controls/control_util.h"

#include <algorithm>
#include <string_view>

namespace controls {

namespace {

LONG countOf(const ListItems& list) {
    return static_cast<LONG>(list.store.size());
}

} // namespace

LONG listValidIndex(const ListItems& list, MPARAM mp1) {
    const LONG index = indexFromMP(mp1);
    return index >= 0 && index < countOf(list) ? index : -1;
}

LONG listInsertItem(ListItems& list, MPARAM mp1, MPARAM mp2) {
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
    if (!text)
        return LIT_ERROR;
    const LONG where = indexFromMP(mp1);
    std::size_t index = ListStore::npos;
    if (where == LIT_END)
        index = list.store.insertAt(list.store.size(), text);
    else if (where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING)
        index = list.store.insertSorted(text, where == LIT_SORTDESCENDING);
    else if (where >= 0)
        index = list.store.insertAt(static_cast<std::size_t>(where), text);
    return index == ListStore::npos ? LIT_ERROR : static_cast<LONG>(index);
}

MRESULT listQueryItemCount(const ListItems& list) {
    return longResult(countOf(list));
}

MRESULT listQueryItemText(const ListItems& list, MPARAM mp1, MPARAM mp2) {
    const ItemTextQuery query = itemTextQueryFromMP(mp1);
    const std::string* text =
        query.index < 0 ? nullptr : list.store.textAt(static_cast<std::size_t>(query.index));
    const std::size_t copied = copyText(text ? std::string_view(*text) : std::string_view(),
                                        static_cast<char*>(PVOIDFROMMP(mp2)), query.bufferSize);
    return longResult(static_cast<LONG>(copied));
}

MRESULT listQueryItemTextLength(const ListItems& list, MPARAM mp1) {
    const LONG index = listValidIndex(list, mp1);
    if (index < 0)
        return longResult(LIT_ERROR);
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
    const ListMatch match = (flags & LSS_SUBSTRING) ? ListMatch::substring
                            : (flags & LSS_PREFIX)  ? ListMatch::prefix
                                                    : ListMatch::whole;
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
    return longResult(std::min(list.topIndex, countOf(list) - 1));
}

MRESULT listQuerySelection(const ListItems& list, LONG cursor, MPARAM mp1) {
    const LONG start = indexFromMP(mp1);
    if (start == LIT_CURSOR)
        return longResult(cursor);
    if (start != LIT_FIRST && (start < 0 || start >= countOf(list)))
        return longResult(LIT_ERROR);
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
    for (std::size_t i = list.store.nextSelected(0); i != ListStore::npos;
         i = list.store.nextSelected(i + 1))
        view.selected.push_back(static_cast<LONG>(i));
    view.topIndex = LONGFROMMR(listQueryTopIndex(list));
}

} // namespace controls
