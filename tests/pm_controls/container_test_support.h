// A container for the tests, owned by a recording Owner: the columns of a track list (name,
// track number, playing time and title) over records the fixture fills and keeps, with the
// readings the tests compare (cell texts of every row, selected rows, cursor and anchor).
#pragma once

#include "control_test_support.h"
#include "platform/pm/pmwin.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace pmtest {

struct Track {
    RECORDCORE core;
    PSZ name;      // column 0, text
    ULONG track;   // column 1, number (0 shows empty)
    ULONG seconds; // column 2, playing time
    PSZ title;     // column 3, text
};

struct TrackText {
    std::string name;
    ULONG track = 0;
    ULONG seconds = 0;
    std::string title;
};

class TrackContainer {
public:
    static constexpr USHORT Id = 60;
    enum Column { name, track, time, title };

    // A container of the style (CCS_*) 400 x 200 pixels in the owner, with the four columns.
    TrackContainer(Owner& owner, ULONG style);

    // Allocates records for the rows and inserts them at the end in one CM_INSERTRECORD.
    std::vector<Track*> add(const std::vector<TrackText>& rows);
    // Allocates one record (not inserted).
    Track* make(const TrackText& row);
    // Sets a record's text field to a text the fixture keeps.
    void setText(PSZ& field, const std::string& text);

    // What the rows show in a column, top to bottom.
    std::vector<std::string> column(LONG column) const;
    ContainerView view() const;
    std::vector<LONG> selectedRows() const;
    LONG count() const { return view().rows; }
    // The records with CRA_SELECTED, read with CM_QUERYRECORDEMPHASIS as an owner does.
    std::vector<Track*> selectedRecords() const;

    HWND window = 0;
    FIELDINFO* fields[4] = {};

private:
    std::deque<std::string> texts; // every text a record points at
};

} // namespace pmtest
