/*
 * Builds the lines of a fixed-width table of audio files, measured in display columns instead of
 * bytes. The widths must be settled first: startSizing takes them from the header texts,
 * measureFile fits them to the tag values, and finishSizing applies the minimums. titleLine,
 * dashLine and fileLine then walk LineOrder and lay out the included columns by those widths, each
 * returning one finished line. The path's width stands apart from this sizing and grows through
 * raisePathWidth.
 */
#include "batch/list_export.h"

#include "audio/audio_file.h"
#include "base/resource_string.h"
#include "batch/text_columns.h"
#include "naming/file_texts.h"
#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view LineEnd = "\r\n";
// Width of the time and year columns once a tagged file was seen.
constexpr ULONG TimeWidth = 6;
constexpr ULONG YearWidth = 4;

// The tag text of a tag column (every one but genre), as the tag stores it.
const char* tagBytes(ListColumn column, const Id3v1Tag& tag) {
    // Genre, path and the stream columns reach the default and give an empty text.
    switch (column) {
    case ColumnTitle:
        return tag.title;
    case ColumnArtist:
        return tag.artist;
    case ColumnAlbum:
        return tag.album;
    case ColumnYear:
        return tag.year;
    case ColumnComment:
        return tag.comment;
    default:
        return "";
    }
}

// The tag text of a tag column decoded from the tag character set.
std::string tagText(ListColumn column, const Id3v1Tag& tag, const CodePage* tagPage) {
    const char* bytes = tagBytes(column, tag);
    return tagPage != nullptr ? decodeText(*tagPage, bytes).text : std::string(bytes);
}

// A format with a single conversion ignores b. snprintf cuts the text at 63 characters.
std::string formatted(const char* format, unsigned long a, unsigned long b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Appends text in a column of width, then the column's space. A control character (a newline
// would break the table's lines, an escape start a sequence) shows as "?", in its one column.
void appendColumn(std::string& line, std::string_view text, ULONG width, bool rightAligned) {
    ULONG columns = textColumns(text);
    // The widths are unsigned, so the comparison keeps a text wider than its column from producing
    // a huge pad. "Jazz" in a width of 6 gets two spaces, then the separating one.
    std::size_t pad = columns < width ? width - columns : 0;
    if (rightAligned)
        line.append(pad, ' ');
    line += withoutControlCharacters(text, '?');
    if (!rightAligned)
        line.append(pad, ' ');
    line += ' ';
}

} // namespace

ListTexts listTextsOfModule() {
    ListTexts texts;
    for (std::size_t c = 0; c < ColumnCount; ++c)
        texts.headers[c] = ResourceString(Columns[c].headerId).text;
    texts.totalLabel = ResourceString(StrTotalPlayingTime).text;
    return texts;
}

// widths has a slot for the path as well, which startSizing fills, but the lines are not laid out
// by it.
ULONG ListExport::widthOf(ListColumn column) const {
    return column == ColumnPath ? pathWidth : widths[column];
}

void ListExport::raisePathWidth(std::string_view path) {
    pathWidth = std::max(pathWidth, textColumns(path));
}

// Overwrites what an earlier sizing left, so it has to run before the first measureFile.
void startSizing(ListExport& list, const ListTexts& texts) {
    for (std::size_t c = 0; c < ColumnCount; ++c)
        list.widths[c] = textColumns(texts.headers[c]);
}

void measureFile(ListExport& list, const ListOptions& options, const AudioFile& file,
                 const GenreList& genres) {
    // If no file has a tag, the tag columns, time and year keep their header widths until
    // finishSizing.
    if (!file.hasTag)
        return;
    // Measured after decoding, because fileLine writes the decoded text, and the raw bytes may
    // take a different number of columns.
    for (ListColumn column : {ColumnTitle, ColumnArtist, ColumnAlbum, ColumnComment}) {
        ULONG& width = list.widths[column];
        width = std::max(width, textColumns(tagText(column, file.tag, options.tagPage)));
    }
    ULONG& genre = list.widths[ColumnGenre];
    genre = std::max(genre, textColumns(genreNameOf(genres, file.tag.genre)));
    // These two are assigned, not raised: they replace the header widths that startSizing put
    // there.
    list.widths[ColumnYear] = YearWidth;
    list.widths[ColumnTime] = TimeWidth;
}

void finishSizing(ListExport& list, bool autoSize) {
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        // Time and year count as tag columns although sizedByTags is false for them, since
        // measureFile sets their widths. A genre column measured at 8 stays at 8 with auto-size on
        // and becomes 20 with it off.
        bool tagColumn = Columns[c].sizedByTags || c == ColumnTime || c == ColumnYear;
        if (c != ColumnPath && (!autoSize || !tagColumn))
            list.widths[c] = std::max(list.widths[c], Columns[c].minimumWidth);
    }
}

std::string titleLine(const ListExport& list, const ListOptions& options, const ListTexts& texts) {
    std::string line;
    for (ListColumn column : LineOrder)
        if (options.include[column])
            appendColumn(line, texts.headers[column], list.widthOf(column), false);
    line += LineEnd;
    return line;
}

// Takes the same order and widths as titleLine, so that the dashes stand under the titles; a width
// of 4 gives four dashes and a space.
std::string dashLine(const ListExport& list, const ListOptions& options) {
    std::string line;
    for (ListColumn column : LineOrder) {
        if (options.include[column]) {
            line.append(list.widthOf(column), '-');
            line += ' ';
        }
    }
    line += LineEnd;
    return line;
}

std::string cellText(ListColumn column, const AudioFile& file, const std::string& path,
                     const GenreList& genres, const CodePage* tagPage) {
    // The default serves title, artist, album, year and comment, which are empty without a tag, as
    // genre is. The other columns are filled either way.
    switch (column) {
    case ColumnPath:
        return path;
    case ColumnTime:
        return formatted("%lu:%02lu", file.playingTime / 60, file.playingTime % 60);
    case ColumnGenre:
        return file.hasTag ? genreNameOf(genres, file.tag.genre) : "";
    case ColumnVersion:
        return versionNameOf(file);
    case ColumnLayer:
        return layerNameOf(file);
    case ColumnSampleRate:
        return formatted("%lu Hz", file.sampleRate());
    case ColumnBitRate:
        return formatted("%lu kbit/s", file.bitRate());
    case ColumnMode:
        return channelModeNameOf(file);
    default:
        return file.hasTag ? tagText(column, file.tag, tagPage) : "";
    }
}

std::string fileLine(const ListExport& list, const ListOptions& options, const AudioFile& file,
                     const std::string& path, const GenreList& genres) {
    std::string line;
    for (ListColumn column : LineOrder) {
        if (!options.include[column])
            continue;
        // cellText would give 185 seconds as "3:05"; here two spaces come before it, which makes
        // the six columns of TimeWidth. From 1000 minutes on, the rest of the line moves right.
        if (column == ColumnTime) {
            // Minutes right-aligned in three places, whatever the column's width.
            line += formatted("%3lu:%02lu ", file.playingTime / 60, file.playingTime % 60);
            continue;
        }
        // Right-aligned so that the units stand under each other: "44100 Hz" takes 8 columns and
        // gets one space before it in a width of 9.
        bool right = column == ColumnSampleRate || column == ColumnBitRate;
        appendColumn(line, cellText(column, file, path, genres, options.tagPage),
                     list.widthOf(column), right);
    }
    line += LineEnd;
    return line;
}

std::string totalLine(const ListTexts& texts, ULONG totalSeconds) {
    char time[64];
    // The casts make the arguments fit %lu whatever type ULONG is. 3725 seconds give " 1:02:05";
    // hours do not roll over into days, so 360000 give "100:00:00".
    std::snprintf(time, sizeof time, "%2lu:%02lu:%02lu", (unsigned long)(totalSeconds / 3600),
                  (unsigned long)(totalSeconds / 60 % 60), (unsigned long)(totalSeconds % 60));
    return texts.totalLabel + time + std::string(LineEnd);
}
