// The two passes of an export over a sequence of listed files, for the main window and for
// tarvo-cli alike: the same files and options give the same bytes.
#pragma once

#include "audio/audio_file.h"
#include "batch/list_export.h"

#include <cstddef>
#include <string>
#include <string_view>

class GenreList;
class WorkPool;

// Where an export takes its files from and how it tells the progress: the main window's file
// list and title, or tarvo-cli's paths and messages. Its calls are made on one thread.
class ListSource {
public:
    virtual ~ListSource() = default;
    virtual ULONG count() = 0;
    virtual std::string pathAt(ULONG index) = 0;
    // What the load of a file (a fresh one for each use) found, told as the front end tells it.
    virtual void told(const AudioFile& file) = 0;
    // The file at path is being read (string 11) or written (string 12) now.
    virtual void progress(ULONG textId, const std::string& path) = 0;
    // The pool whose workers read the files ahead of a pass, and how many files may wait for
    // the pass at most. The default: none, each file read when the pass comes to it.
    virtual WorkPool* pool() { return nullptr; }
    virtual std::size_t filesAhead() { return 1; }
    // What becomes of the ID3v1 tag of files that begin with an ID3v2 tag. The default: Locked.
    virtual Id3v2Files id3v2Files() { return Id3v2Files::Locked; }
    // Asked after each file and, while a pass waits for one, about every 50 ms: false stops
    // the export (the person asked to). The default: true.
    virtual bool goOn() { return true; }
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
// every file is read (nothing kept) and the tagged ones widen the tag columns; then the
// smallest widths are applied. False when the source said stop (the widths are then unset).
bool sizeColumns(ListExport& list, const ListOptions& options, const ListTexts& texts,
                 ListSource& files, const GenreList& genres);
// Writes the header (when chosen), one line per file (files without a tag left out when
// options.onlyTagged) and the footer (when chosen) into out, reading every file again.
// Returns false as soon as a write fails, or when the source said stop.
bool writeListBody(const ListExport& list, const ListOptions& options, const ListTexts& texts,
                   ListSource& files, const GenreList& genres, ListSink& out);
// The same files as RFC 4180 CSV: a row of the chosen columns' titles, then one row per file
// with the texts of those columns unpadded; no footer. Lines end with CR LF.
bool writeListCsv(const ListOptions& options, const ListTexts& texts, ListSource& files,
                  const GenreList& genres, ListSink& out);
