// The list export's state for the run, and the table it writes: column widths found by a
// sizing pass over the files, then the header, one line per file and the footer. Every line
// ends with CR LF; each column of a line is followed by one space; a text longer than its
// column is written whole and moves the rest of the line. Texts are UTF-8 (tag texts decoded
// from the tag character set, paths as their bytes stand), and widths and padding count the
// columns a fixed-width font gives them (textColumns), so that columns line up.
#pragma once

#include "batch/list_columns.h"
#include "batch/list_options.h"
#include "platform/os2types.h"

#include <array>
#include <string>
#include <string_view>

class AudioFile;
class GenreList;
class ListHost;
struct CodePage;

// The texts of the list file that come from the language module.
struct ListTexts {
    std::array<std::string, ColumnCount> headers; // by column
    std::string totalLabel;                       // before the total playing time
};

// Strings 22 to 34 and 77 of the language module that is loaded.
ListTexts listTextsOfModule();

// One for the run, owned by the Application.
struct ListExport {
    std::array<ULONG, ColumnCount> widths{}; // by column, found by the last sizing
    ULONG pathWidth = 0;      // longest path listed since start or since the last renameAll,
                              // in columns (textColumns)
    ListHost* host = nullptr; // the main window (not owned), or none
    HWND dialogWindow = 0;    // the export dialog while it is open, else 0

    // The width of a column; the path column's is pathWidth.
    ULONG widthOf(ListColumn column) const;
    // Raises pathWidth to the columns of path when it is wider.
    void raisePathWidth(std::string_view path);
};

// Sizing: every width but pathWidth starts as the length of its header text.
void startSizing(ListExport& list, const ListTexts& texts);
// With auto-size on, for each file: a tagged file raises the tag columns to the widths of its
// values (read in options.tagPage) and makes the time and year columns 6 and 4 wide.
void measureFile(ListExport& list, const ListOptions& options, const AudioFile& file,
                 const GenreList& genres);
// The smallest widths: those of the tag columns only with auto-size off, the stream columns'
// always.
void finishSizing(ListExport& list, bool autoSize);

// The header's title line (each included column's title, left-aligned) and a dash line (as
// many '-' as each included column is wide).
std::string titleLine(const ListExport& list, const ListOptions& options, const ListTexts& texts);
std::string dashLine(const ListExport& list, const ListOptions& options);
// The line of one file listed as path. A file without a tag has empty tag columns.
std::string fileLine(const ListExport& list, const ListOptions& options, const AudioFile& file,
                     const std::string& path, const GenreList& genres);
// The footer's total: the label, then hours (right-aligned in 2, unbounded), minutes and
// seconds of totalSeconds as "h:mm:ss".
std::string totalLine(const ListTexts& texts, ULONG totalSeconds);

// The text of one column of a file's line, without padding (the playing time as "m:ss"); tag
// texts decoded from tagPage (nullptr: as their bytes stand), a byte it cannot decode as U+FFFD.
std::string cellText(ListColumn column, const AudioFile& file, const std::string& path,
                     const GenreList& genres, const CodePage* tagPage);
