/*
 * Exports the listed files as a text table or as CSV, working through readListedFiles and ending a
 * pass early when the callback returns false. The text table takes two steps on one ListExport:
 * sizeColumns settles the widths, then writeListBody reads the files again and writes the lines.
 * writeListCsv pads nothing, so it needs no sizing and no ListExport. A false result means that
 * the source stopped the pass or, in the two writers, that a write failed.
 */
#include "batch/list_table.h"

#include "audio/audio_file.h"
#include "batch/listed_files.h"

namespace {

// Both writers ask this, so the table and the CSV hold the same files for the same options.
bool getsLine(const ListOptions& options, const AudioFile& file) {
    return file.hasTag || !options.onlyTagged;
}

// A CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a line
// break.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        // Adds the extra quote before the character itself is copied: 7" mix becomes "7"" mix".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Calls cell for chosen columns only, in LineOrder, which keeps the title row and the file rows in
// step.
template <typename Cell> std::string csvRow(const ListOptions& options, Cell cell) {
    std::string row;
    for (ListColumn column : LineOrder) {
        if (!options.include[column])
            continue;
        if (!row.empty())
            row += ',';
        row += csvField(cell(column));
    }
    return row + "\r\n";
}

} // namespace

bool sizeColumns(ListExport& list, const ListOptions& options, const ListTexts& texts,
                 ListSource& files, const GenreList& genres) {
    startSizing(list, texts);
    if (options.autoSize) {
        PassEnd end = readListedFiles(files, [&](const std::string& path, AudioFile& file) {
            files.progress(StrReadingFile, path);
            files.told(file);
            measureFile(list, options, file, genres);
            return true;
        });
        // The callback never refuses, so this is a stop by the source, and finishSizing is
        // skipped.
        if (end != PassEnd::done)
            return false;
    }
    finishSizing(list, options.autoSize);
    return true;
}

bool writeListBody(const ListExport& list, const ListOptions& options, const ListTexts& texts,
                   ListSource& files, const GenreList& genres, ListSink& out) {
    if (options.header &&
        !(out.write(titleLine(list, options, texts)) && out.write(dashLine(list, options))))
        return false;
    ULONG total = 0;
    PassEnd end = readListedFiles(files, [&](const std::string& path, AudioFile& file) {
        files.told(file);
        // Asked after told, so what a load found is reported for unlisted files too.
        bool listed = getsLine(options, file);
        if (listed && !out.write(fileLine(list, options, file, path, genres)))
            return false;
        // Keeps the footer in line with the lines above it: tagged files of 100 and 200 and an
        // unlisted one of 50 total 300.
        if (listed)
            total += file.playingTime;
        files.progress(listed ? StrWritingFile : StrReadingFile, path);
        return true;
    });
    // A failed write arrives here as refused, so no footer follows a broken-off list.
    if (end != PassEnd::done)
        return false;
    if (options.footer)
        return out.write(dashLine(list, options)) && out.write(totalLine(texts, total));
    return true;
}

bool writeListCsv(const ListOptions& options, const ListTexts& texts, ListSource& files,
                  const GenreList& genres, ListSink& out) {
    if (!out.write(csvRow(options, [&](ListColumn c) { return texts.headers[c]; })))
        return false;
    PassEnd end = readListedFiles(files, [&](const std::string& path, AudioFile& file) {
        files.told(file);
        // True passes over this file; false would end the whole pass.
        if (!getsLine(options, file))
            return true;
        files.progress(StrWritingFile, path);
        auto cell = [&](ListColumn c) { return cellText(c, file, path, genres, options.tagPage); };
        return out.write(csvRow(options, cell));
    });
    return end == PassEnd::done;
}
