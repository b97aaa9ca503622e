// The two passes of an export over a sequence of listed files, for the main window and for
// tarvo-cli alike: the same files and options give the same bytes.
#pragma once

#include "batch/list_export.h"

#include <memory>
#include <string>
#include <string_view>

class AudioFile;
class GenreList;

// Where an export takes its files from and how it tells the progress: the main window's file
// list and title, or tarvo-cli's paths and messages.
class ListSource {
public:
    virtual ~ListSource() = default;
    virtual ULONG count() = 0;
    virtual std::string pathAt(ULONG index) = 0;
    // A fresh AudioFile for path; what its load found is told as the front end tells it.
    virtual std::unique_ptr<AudioFile> load(const std::string& path) = 0;
    // The file at path is being read (string 11) or written (string 12) now.
    virtual void progress(ULONG textId, const std::string& path) = 0;
};

// Where the bytes of the list go. A write that fails keeps its errno for the caller.
class ListSink {
public:
    virtual ~ListSink() = default;
    // Appends text; false once a write has failed (error() says why).
    virtual bool write(std::string_view text) = 0;
    virtual int error() const = 0;
};

// Progress texts of the passes.
constexpr ULONG StrReadingFile = 11; // path
constexpr ULONG StrWritingFile = 12; // path

// Sizes the columns (list.widths): each starts as its title's length; with auto-size on,
// every file is read (a fresh AudioFile each, nothing kept) and the tagged ones widen the tag
// columns; then the smallest widths are applied.
void sizeColumns(ListExport& list, const ListOptions& options, const ListTexts& texts,
                 ListSource& files, const GenreList& genres);
// Writes the header (when chosen), one line per file (files without a tag left out when
// options.onlyTagged) and the footer (when chosen) into out, reading every file again.
// Returns false as soon as a write fails.
bool writeListBody(const ListExport& list, const ListOptions& options, const ListTexts& texts,
                   ListSource& files, const GenreList& genres, ListSink& out);
// The same files as RFC 4180 CSV: a row of the chosen columns' titles, then one row per file
// with the texts of those columns unpadded; no footer. Lines end with CR LF.
bool writeListCsv(const ListOptions& options, const ListTexts& texts, ListSource& files,
                  const GenreList& genres, ListSink& out);
