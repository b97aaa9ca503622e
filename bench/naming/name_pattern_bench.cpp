// Tag from file name against renaming after the tag: 100,000 names read back with a pattern,
// against expanding the same template for the same tags into file names. The mark: reading
// within 2x of expanding. Each round is the whole list; the time per round is the figure.
#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "naming/expand_template.h"
#include "naming/name_pattern.h"
#include "naming/name_tag.h"
#include "platform/codepage/code_pages.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t Names = 100'000;

const char* const Templates[] = {"$r2 $T", "$A/$a/$r2 - $T"};

const CodePage& latin1() {
    return codePages().front();
}

// Tags as a collection holds them: a few hundred artists with their albums, titles of their
// own, some letters beyond ASCII (ISO-8859-1 bytes).
std::vector<Id3v1Tag> tags() {
    std::vector<Id3v1Tag> list(Names);
    for (std::size_t i = 0; i < Names; ++i) {
        Id3v1Tag& tag = list[i];
        std::snprintf(tag.artist, sizeof tag.artist, "Artist %zu", i / 400);
        std::snprintf(tag.album, sizeof tag.album, "Alb\xFCm %zu", i / 20);
        std::snprintf(tag.title, sizeof tag.title, "The Song Caf\xE9 %zu", i);
        tag.track = USHORT(i % 20 + 1);
    }
    return list;
}

struct Fixture {
    AudioFile file{"/nonexistent/tarvo/bench.mp3"};
    GenreList genres;
    std::vector<Id3v1Tag> list = tags();
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::string expanded(const Id3v1Tag& tag, const char* templateText) {
    Fixture& f = fixture();
    char out[260];
    expandTemplate(f.file, tag, f.genres, templateText, out, sizeof out,
                   ExpansionForm{&latin1(), true});
    return out;
}

// The names a rename after templateText gives the list, in their folder.
const std::vector<std::string>& namesOf(const char* templateText) {
    static std::vector<std::string> names[std::size(Templates)];
    std::vector<std::string>& these = names[templateText == Templates[0] ? 0 : 1];
    if (these.empty())
        for (const Id3v1Tag& tag : fixture().list)
            these.push_back("/music/" + expanded(tag, templateText) + ".mp3");
    return these;
}

void expandAll(benchmark::State& state) {
    const char* templateText = Templates[state.range(0)];
    Fixture& f = fixture();
    char out[260];
    for (auto _ : state)
        for (const Id3v1Tag& tag : f.list) {
            expandTemplate(f.file, tag, f.genres, templateText, out, sizeof out,
                           ExpansionForm{&latin1(), true});
            benchmark::DoNotOptimize(out);
        }
    state.SetLabel(templateText);
}

// Reading each name, with (fit) or without fitting what was read into a tag's fields.
void readAll(benchmark::State& state, bool fit) {
    const char* templateText = Templates[state.range(0)];
    const std::vector<std::string>& names = namesOf(templateText);
    NamePattern pattern(templateText, false, fixture().genres);
    NameReading reading;
    std::size_t matched = 0;
    for (auto _ : state)
        for (const std::string& name : names) {
            matched += pattern.read(name, reading) ? 1 : 0;
            if (fit)
                benchmark::DoNotOptimize(fitNameReading(reading, latin1(), 0));
        }
    if (matched != names.size() * state.iterations())
        state.SkipWithError("a name did not match");
    state.SetLabel(templateText);
}

void readNames(benchmark::State& state) {
    readAll(state, false);
}

void readIntoTags(benchmark::State& state) {
    readAll(state, true);
}

BENCHMARK(expandAll)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(readNames)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(readIntoTags)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
