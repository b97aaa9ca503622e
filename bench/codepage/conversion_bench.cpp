// Decoding and encoding tag fields: 100,000 fields of up to 30 bytes per round, as a list of
// ten thousand files with their texts would need. Reported as fields per second; the mark to
// beat is 100,000 decoded fields a second in every code page.
#include "platform/codepage/code_pages.h"
#include "platform/codepage/text_conversion.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr std::size_t Fields = 100'000;

// Texts typical of each code page (titles, artists), in UTF-8.
const char* sampleOf(const CodePage& page) {
    switch (page.number) {
    case 943:
        return "宇多田ヒカル First Love";
    case 1386:
        return "王菲 - 红豆 唱游";
    case 950:
        return "周杰倫 - 晴天 葉惠美";
    case 970:
        return "아이유 - 좋은 날";
    case 915:
    case 1251:
    case 878:
        return "Кино - Группа крови";
    case 813:
        return "Βαγγέλης - Αλεξάνδρεια";
    case 912:
    case 1250:
        return "Łódź Šťastný Dvořák";
    default:
        return "Sigur Ros - Agaetis byrjun";
    }
}

// Fields of the code page: the sample cut to 30 bytes at changing places, so that each field
// differs and some end in a cut character (a mark).
std::vector<std::string> fieldsOf(const CodePage& page) {
    std::string sample = encodeText(page, sampleOf(page)).bytes;
    if (sample.empty())
        sample = sampleOf(codePages().back());
    std::vector<std::string> fields;
    fields.reserve(Fields);
    for (std::size_t i = 0; i < Fields; ++i)
        fields.push_back(sample.substr(i % 7, 30));
    return fields;
}

void BM_DecodeFields(benchmark::State& state) {
    const CodePage& page = codePages()[std::size_t(state.range(0))];
    const std::vector<std::string> fields = fieldsOf(page);
    for (auto _ : state) {
        for (const std::string& field : fields)
            benchmark::DoNotOptimize(decodeText(page, field));
    }
    state.SetLabel(page.name);
    state.counters["fields/s"] =
        benchmark::Counter(double(Fields), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EncodeFields(benchmark::State& state) {
    const CodePage& page = codePages()[std::size_t(state.range(0))];
    std::vector<std::string> texts;
    for (const std::string& field : fieldsOf(page))
        texts.push_back(decodeText(page, field).text);
    for (auto _ : state) {
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(encodeText(page, text));
    }
    state.SetLabel(page.name);
    state.counters["fields/s"] =
        benchmark::Counter(double(Fields), benchmark::Counter::kIsIterationInvariantRate);
}

void everyCodePage(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < codePages().size(); ++i)
        b->Arg(long(i));
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_DecodeFields)->Apply(everyCodePage);
BENCHMARK(BM_EncodeFields)->Apply(everyCodePage);
BENCHMARK_MAIN();
