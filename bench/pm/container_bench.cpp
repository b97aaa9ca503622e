// A file table's container through the window model's messages: records allocated and
// inserted in one batch, then sorted by a text column (collation keys of LC_COLLATE, taken from
// the environment: run with LC_ALL=de_DE.UTF-8 for a German table), by a number column, and
// filtered; what the screen reads of one page of rows. The time per record must grow no faster
// than n log n.
#include "platform/pm/pmwin.h"

#include <benchmark/benchmark.h>
#include <clocale>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace {

struct FileRecord {
    RECORDCORE core;
    PSZ title;
    ULONG bitRate;
};

// Titles as ID3v1 holds them: up to 30 bytes of words, some with umlauts, in scrambled order.
std::vector<std::string> makeTitles(std::size_t n) {
    const char* words[] = {"Morgen", "über", "die",  "Sonate", "Nr.", "Äpfel",  "live",  "Remix",
                           "the",    "Love", "Song", "(1999)", "Öl",  "Straße", "Night", "Intro"};
    std::mt19937 random(29);
    std::vector<std::string> titles(n);
    for (std::string& title : titles) {
        for (int w = 0, words_ = 2 + int(random() % 4); w < words_; ++w)
            title += (w ? " " : "") + std::string(words[random() % 16]);
        title += " " + std::to_string(random() % 1000);
        title.resize(std::min<std::size_t>(title.size(), 30));
    }
    return titles;
}

class Table {
public:
    explicit Table(const std::vector<std::string>& titles) {
        window = WinCreateWindow(HWND_OBJECT, WC_CONTAINER, "", CCS_EXTENDSEL, 0, 0, 800, 600, 0,
                                 HWND_TOP, 1, nullptr, nullptr);
        auto* field = static_cast<FIELDINFO*>(
            PVOIDFROMMP(WinSendMsg(window, CM_ALLOCDETAILFIELDINFO, MPFROMLONG(2), nullptr)));
        title = field;
        title->flData = CFA_STRING;
        title->pTitleData = "Title";
        title->offStruct = offsetof(FileRecord, title);
        bitRate = field->pNextFieldInfo;
        bitRate->flData = CFA_ULONG | CFA_RIGHT;
        bitRate->pTitleData = "Bit rate";
        bitRate->offStruct = offsetof(FileRecord, bitRate);
        FIELDINFOINSERT where{sizeof where, reinterpret_cast<FIELDINFO*>(CMA_END), 2};
        WinSendMsg(window, CM_INSERTDETAILFIELDINFO, MPFROMP(field), MPFROMP(&where));
        insert(titles);
    }
    ~Table() { WinDestroyWindow(window); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // CM_ALLOCRECORD and CM_INSERTRECORD, once each for the whole batch.
    void insert(const std::vector<std::string>& titles) {
        auto* first = static_cast<FileRecord*>(PVOIDFROMMP(
            WinSendMsg(window, CM_ALLOCRECORD, MPFROMLONG(sizeof(FileRecord) - sizeof(RECORDCORE)),
                       MPFROMLONG(ULONG(titles.size())))));
        FileRecord* record = first;
        for (std::size_t i = 0; i < titles.size(); ++i) {
            record->title = const_cast<PSZ>(titles[i].c_str());
            record->bitRate = ULONG(32 + (i * 7919) % 289);
            record = reinterpret_cast<FileRecord*>(record->core.preccNextRecord);
        }
        RECORDINSERT where{sizeof where, reinterpret_cast<RECORDCORE*>(CMA_END),
                           ULONG(titles.size())};
        WinSendMsg(window, CM_INSERTRECORD, MPFROMP(first), MPFROMP(&where));
    }
    void sortBy(FIELDINFO* field, bool descending) {
        CNRSORTFIELD sort{field, descending ? TRUE : FALSE, nullptr, nullptr};
        WinSendMsg(window, CM_SORTBYFIELD, MPFROMP(&sort), nullptr);
    }

    HWND window = 0;
    FIELDINFO* title = nullptr;
    FIELDINFO* bitRate = nullptr;
};

void atTableSizes(benchmark::internal::Benchmark* b) {
    for (long n : {12'500, 25'000, 50'000, 100'000, 200'000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

void BM_InsertBatch(benchmark::State& state) {
    const std::vector<std::string> titles = makeTitles(std::size_t(state.range(0)));
    for (auto _ : state) {
        Table table(titles);
        benchmark::DoNotOptimize(table.window);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InsertBatch)->Apply(atTableSizes)->Complexity(benchmark::oN);

// A heading click on a text column, the first and the second time (ascending, descending).
void BM_SortByTitle(benchmark::State& state) {
    const std::vector<std::string> titles = makeTitles(std::size_t(state.range(0)));
    Table table(titles);
    bool descending = false;
    for (auto _ : state) {
        table.sortBy(table.title, descending);
        descending = !descending;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortByTitle)->Apply(atTableSizes)->Complexity(benchmark::oNLogN);

void BM_SortByBitRate(benchmark::State& state) {
    const std::vector<std::string> titles = makeTitles(std::size_t(state.range(0)));
    Table table(titles);
    bool descending = false;
    for (auto _ : state) {
        table.sortBy(table.bitRate, descending);
        descending = !descending;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortByBitRate)->Apply(atTableSizes)->Complexity(benchmark::oNLogN);

BOOL keepHighBitRates(RECORDCORE* record, PVOID) {
    return reinterpret_cast<FileRecord*>(record)->bitRate >= 192;
}

void BM_FilterAndShowAll(benchmark::State& state) {
    const std::vector<std::string> titles = makeTitles(std::size_t(state.range(0)));
    Table table(titles);
    for (auto _ : state) {
        WinSendMsg(table.window, CM_FILTER, MPFROMP(reinterpret_cast<void*>(keepHighBitRates)),
                   nullptr);
        WinSendMsg(table.window, CM_FILTER, nullptr, nullptr);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FilterAndShowAll)->Apply(atTableSizes)->Complexity(benchmark::oN);

// What the screen reads for one page of 40 rows after a sort: the view, then each cell.
void BM_ReadOnePage(benchmark::State& state) {
    const std::vector<std::string> titles = makeTitles(std::size_t(state.range(0)));
    Table table(titles);
    table.sortBy(table.title, false);
    for (auto _ : state) {
        ContainerView view;
        WinSendMsg(table.window, CM_QUERYVIEW, MPFROMP(&view), nullptr);
        for (LONG row = view.rows / 2; row < view.rows / 2 + 40; ++row) {
            for (LONG column = 0; column < 2; ++column) {
                ContainerCell cell{row, column, {}};
                WinSendMsg(table.window, CM_QUERYCELLTEXT, MPFROMP(&cell), nullptr);
                benchmark::DoNotOptimize(cell.text);
            }
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadOnePage)->Apply(atTableSizes)->Complexity(benchmark::o1);

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_COLLATE, ""); // the person's collation, as the screen driver takes it
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
