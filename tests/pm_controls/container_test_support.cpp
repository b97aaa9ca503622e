/*
 * Builds a four-column details container inside an Owner, fills it with records and reads back
 * what it shows. The constructor gives each column an offset into Track, and the container uses it
 * to find the value in every record. Records come from the container's own allocator but hold bare
 * pointers into the fixture's text store, so the fixture must outlive their use. The readers send
 * a fresh query each time and cache nothing.
 */
#include "container_test_support.h"

#include <cstddef>

namespace pmtest {

TrackContainer::TrackContainer(Owner& owner, ULONG style) {
    window = owner.create(WC_CONTAINER, style, Id);
    WinSetWindowPos(window, 0, 0, 0, 400, 200, SWP_SIZE);
    FIELDINFO* field = static_cast<FIELDINFO*>(
        PVOIDFROMMP(WinSendMsg(window, CM_ALLOCDETAILFIELDINFO, MPFROMLONG(4), nullptr)));
    struct Spec {
        const char* title;
        ULONG flags;
        ULONG offset;
    };
    const Spec specs[] = {
        {"Name", CFA_STRING, offsetof(Track, name)},
        {"Track", CFA_ULONG | CFA_RIGHT | CFA_BLANKZERO, offsetof(Track, track)},
        {"Time", CFA_TIME | CFA_RIGHT, offsetof(Track, seconds)},
        {"Title", CFA_STRING, offsetof(Track, title)},
    };
    FIELDINFO* first = field;
    // The container allocated the four descriptions as a linked chain, so walk its links; the
    // order of specs becomes the column order.
    for (int i = 0; i < 4; ++i, field = field->pNextFieldInfo) {
        fields[i] = field;
        field->pTitleData = specs[i].title;
        field->flData = specs[i].flags;
        field->offStruct = specs[i].offset;
    }
    FIELDINFOINSERT where{sizeof where, reinterpret_cast<FIELDINFO*>(CMA_END), 4};
    WinSendMsg(window, CM_INSERTDETAILFIELDINFO, MPFROMP(first), MPFROMP(&where));
}

void TrackContainer::setText(PSZ& field, const std::string& text) {
    // A deque leaves its elements in place when it grows at the end, so pointers handed out
    // earlier stay valid. Replaced texts stay too.
    texts.push_back(text);
    field = texts.back().data();
}

Track* TrackContainer::make(const TrackText& row) {
    // The message takes only the bytes beyond RECORDCORE, hence the subtraction.
    auto* record = static_cast<Track*>(PVOIDFROMMP(WinSendMsg(
        window, CM_ALLOCRECORD, MPFROMLONG(sizeof(Track) - sizeof(RECORDCORE)), MPFROMLONG(1))));
    setText(record->name, row.name);
    record->track = row.track;
    record->seconds = row.seconds;
    setText(record->title, row.title);
    return record;
}

std::vector<Track*> TrackContainer::add(const std::vector<TrackText>& rows) {
    auto* first = static_cast<Track*>(PVOIDFROMMP(
        WinSendMsg(window, CM_ALLOCRECORD, MPFROMLONG(sizeof(Track) - sizeof(RECORDCORE)),
                   MPFROMLONG(ULONG(rows.size())))));
    std::vector<Track*> records;
    Track* record = first;
    for (const TrackText& row : rows) {
        setText(record->name, row.name);
        record->track = row.track;
        record->seconds = row.seconds;
        setText(record->title, row.title);
        records.push_back(record);
        // One allocation returns a chain, inserted whole below through its first record.
        record = reinterpret_cast<Track*>(record->core.preccNextRecord);
    }
    RECORDINSERT where{sizeof where, reinterpret_cast<RECORDCORE*>(CMA_END), ULONG(rows.size())};
    WinSendMsg(window, CM_INSERTRECORD, MPFROMP(first), MPFROMP(&where));
    return records;
}

std::vector<std::string> TrackContainer::column(LONG column) const {
    std::vector<std::string> texts;
    for (LONG row = 0; row < count(); ++row) {
        ContainerCell cell{row, column, {}};
        WinSendMsg(window, CM_QUERYCELLTEXT, MPFROMP(&cell), nullptr);
        texts.push_back(cell.text);
    }
    return texts;
}

ContainerView TrackContainer::view() const {
    ContainerView view;
    WinSendMsg(window, CM_QUERYVIEW, MPFROMP(&view), nullptr);
    return view;
}

std::vector<LONG> TrackContainer::selectedRows() const {
    std::vector<LONG> rows;
    for (const auto& [first, last] : view().selected) {
        // Ranges include both ends: {1, 3} gives rows 1, 2 and 3.
        for (LONG row = first; row <= last; ++row)
            rows.push_back(row);
    }
    return rows;
}

std::vector<Track*> TrackContainer::selectedRecords() const {
    std::vector<Track*> records;
    auto* record = reinterpret_cast<RECORDCORE*>(CMA_FIRST);
    while (true) {
        record = static_cast<RECORDCORE*>(PVOIDFROMMP(WinSendMsg(
            window, CM_QUERYRECORDEMPHASIS, MPFROMP(record), MPFROMSHORT(CRA_SELECTED))));
        // Null means no further selected record and -1 an error; either ends the walk. Otherwise
        // the record found is where the next search starts.
        if (record == nullptr || record == reinterpret_cast<RECORDCORE*>(-1))
            return records;
        records.push_back(reinterpret_cast<Track*>(record));
    }
}

} // namespace pmtest
