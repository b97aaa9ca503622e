// The lines of tarvo-cli info while files with an ID3v2 tag are tagged: the texts of each such
// tag are parsed on threads of their own (Id3v2ParseAhead) while the next files are read, and
// each line waits, in the order of the files, until its texts are there.
#pragma once

#include "cli/info_command.h"
#include "id3v2/id3v2_parse_ahead.h"

#include <cstddef>
#include <deque>
#include <string>

class AudioFile;

class InfoLinesWithId3v2 {
public:
    // Lines in JSON or the human form, at most depth of them waiting (0: each finished at once).
    InfoLinesWithId3v2(InfoWriter& writer, bool json, std::size_t depth);

    // Starts the line of file, which still holds its stream, and appends to out, with its
    // newline, every line that no longer needs to wait.
    void add(const AudioFile& file, std::string& out);
    // Appends every line still waiting to out.
    void finish(std::string& out);

private:
    struct Line {
        std::string text; // everything before the ID3v2 texts
        bool withTexts;   // its texts come from the parsing threads
    };
    void finishOldest(std::string& out);

    InfoWriter& writer;
    const bool json;
    const std::size_t depth;
    std::deque<Line> lines;
    Id3v2ParseAhead parser;
};
