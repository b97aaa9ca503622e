#include "cli/info_id3v2_lines.h"

#include "audio/audio_file.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace {

// Parsing threads: reading and the rest of a line take about as long as parsing a tag of a few
// frames, so two of them keep up with one reader; never more than the machine's spare cores.
unsigned parsingThreads() {
    unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 2u);
}

} // namespace

InfoLinesWithId3v2::InfoLinesWithId3v2(InfoWriter& writer, bool json, std::size_t depth)
    : writer(writer), json(json), depth(depth), parser(parsingThreads()) {}

void InfoLinesWithId3v2::add(const AudioFile& file, std::string& out) {
    Line line;
    if (json)
        writer.appendJsonBeforeId3v2(line.text, file);
    else
        writer.appendTextBeforeId3v2(line.text, file);
    line.withTexts = file.hasId3v2;
    if (line.withTexts)
        parser.give(file.readId3v2Tag(Id3v2ReadLimit));
    lines.push_back(std::move(line));
    while (lines.size() > depth)
        finishOldest(out);
}

void InfoLinesWithId3v2::finish(std::string& out) {
    while (!lines.empty())
        finishOldest(out);
}

void InfoLinesWithId3v2::finishOldest(std::string& out) {
    Line& line = lines.front();
    out += line.text;
    const Id3v2Texts texts = line.withTexts ? parser.takeOldest() : Id3v2Texts();
    if (json)
        writer.appendJsonId3v2(out, texts);
    else
        writer.appendTextId3v2(out, texts);
    out += '\n';
    lines.pop_front();
}
