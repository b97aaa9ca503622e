// The thirteen columns of the list file: their index in setting 16 (List/Include), the strings
// that title them in the file and name them in the export dialog, their smallest widths, and
// the order in which a line writes them.
#pragma once

#include "platform/os2types.h"

#include <array>
#include <cstddef>

// Columns by their index in setting 16; bytes 13 and 14 of the setting are header and footer.
enum ListColumn : std::size_t {
    ColumnTitle,
    ColumnTime,
    ColumnArtist,
    ColumnAlbum,
    ColumnYear,
    ColumnGenre,
    ColumnComment,
    ColumnPath,
    ColumnVersion,
    ColumnLayer,
    ColumnSampleRate,
    ColumnBitRate,
    ColumnMode,
    ColumnCount
};

struct ColumnSpec {
    ULONG headerId;     // string written as the column's title in the header line
    ULONG choiceId;     // string shown for the column in the export dialog's list
    ULONG minimumWidth; // width the column has at least (with auto-size off for tag columns)
    bool sizedByTags;   // with auto-size on, as wide as the longest value of the tagged files
    const char* name;   // the column's name on tarvo-cli's command line
};

// By ListColumn. Time and year are fixed-width columns (6 and 4) once a tagged file is seen;
// the path column is as wide as the longest listed path (ListExport::pathWidth).
constexpr std::array<ColumnSpec, ColumnCount> Columns = {{
    {23, 84, 30, true, "title"},
    {24, 85, 6, false, "time"},
    {25, 86, 30, true, "artist"},
    {26, 87, 30, true, "album"},
    {27, 88, 4, false, "year"},
    {28, 89, 20, true, "genre"},
    {29, 90, 30, true, "comment"},
    {22, 91, 0, false, "path"},
    {30, 92, 7, false, "version"},
    {31, 93, 8, false, "layer"},
    {32, 94, 9, false, "samplerate"},
    {33, 95, 11, false, "bitrate"},
    {34, 96, 20, false, "mode"},
}};

// The order of the columns in every line of the list file: the path first.
constexpr std::array<ListColumn, ColumnCount> LineOrder = {
    ColumnPath,       ColumnTitle,   ColumnTime,    ColumnArtist,  ColumnAlbum,
    ColumnYear,       ColumnGenre,   ColumnComment, ColumnVersion, ColumnLayer,
    ColumnSampleRate, ColumnBitRate, ColumnMode};

// String written before the total playing time in the footer.
constexpr ULONG StrTotalPlayingTime = 77;
