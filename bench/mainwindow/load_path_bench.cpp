// loadPath on a music tree through the headless driver: the program starts with an empty list,
// the scripted user's first step loads the tree (the timed part: the walk, the batch into the
// sorted list and showing the first file), then the list is cleared and the window closed.
// The time per file must stay flat from 25,000 to 200,000 files; compare_find.sh sets the
// load against find(1) on the same tree. Also: the heap the loaded list holds per entry (and
// against the bytes of its paths), and the time to free it. The same files dropped from a file
// manager, one drag object each, go through DM_DROP.
#include "base/globals.h"
#include "mainwindow/application.h"
#include "mainwindow/file_list.h"
#include "platform/headless/headless_driver.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int AlbumCount = 1000;
constexpr int ArtistCount = 50;

// The same layout as make_tree.sh: 50 artists with 20 albums each, one name in five with an
// upper-case extension, and a picture beside the music in every album.
void makeTree(const fs::path& top, int files) {
    for (int a = 0; a < AlbumCount; ++a) {
        char album[64];
        std::snprintf(album, sizeof album, "Artist %02d/Album %02d", a % ArtistCount,
                      a / ArtistCount);
        fs::create_directories(top / album);
        std::ofstream(top / album / "cover.jpg") << "\xff\xd8";
    }
    for (int i = 0; i < files; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, "Artist %02d/Album %02d/%05d Track%s",
                      (i % AlbumCount) % ArtistCount, (i % AlbumCount) / ArtistCount, i,
                      i % 5 == 0 ? ".MP3" : ".mp3");
        std::ofstream(top / name, std::ios::binary) << std::string(64, '\0');
    }
}

// A temporary folder with the profile and the generated trees, removed at exit.
struct Workspace {
    Workspace() {
        std::string pattern = (fs::temp_directory_path() / "tarvo-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        std::snprintf(programDirectory, PathBufferSize, "%s/", TARVO_BIN_DIR);
        std::snprintf(profileDirectory, PathBufferSize, "%s", root.c_str());
        setCurrentDriver(&driver);
        AppSettings settings((root / "tarvo.ini").c_str());
        settings.setInt(SettingNotifyStyle, NotifyStyleBeeps);
        settings.setFlag(SettingNoInvalidMp3Warning, 1); // the files hold no frames
    }
    ~Workspace() {
        setCurrentDriver(nullptr);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The tree of that many files: made here, or tree-N of the folder TARVO_BENCH_TREES
    // names when it has one (make_tree.sh makes the same layout).
    std::string tree(int files) {
        auto found = trees.find(files);
        if (found != trees.end())
            return found->second;
        const std::string name = "tree-" + std::to_string(files);
        if (const char* made = std::getenv("TARVO_BENCH_TREES");
            made != nullptr && fs::is_directory(fs::path(made) / name))
            return trees[files] = (fs::path(made) / name).string();
        fs::path top = root / name;
        makeTree(top, files);
        return trees[files] = top.string();
    }
    fs::path root;
    HeadlessDriver driver;
    std::map<int, std::string> trees;
};

Workspace& workspace() {
    static Workspace space;
    return space;
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// What one run of the program measured.
struct Load {
    double seconds = 0;     // the load
    double freeSeconds = 0; // clearing the list it filled
    ULONG files = 0;        // entries listed
    std::size_t heap = 0;   // bytes the load left in use: the list, mostly
    std::size_t pathBytes = 0;
};

// Runs the program once with load as the first step; with bytes, also sums the bytes of the
// paths listed.
Load timedRun(const std::function<void(Application&)>& load, bool bytes = false) {
    HeadlessDriver& driver = workspace().driver;
    Load run;
    driver.then([&](HWND w) {
        Application& app = *currentApplication();
        const std::size_t before = heapInUse();
        auto start = std::chrono::steady_clock::now();
        load(app);
        auto loaded = std::chrono::steady_clock::now();
        run.seconds = std::chrono::duration<double>(loaded - start).count();
        run.heap = heapInUse() - before;
        run.files = app.fileCount;
        HWND list = WinWindowFromID(w, 24);
        char path[PathBufferSize];
        for (ULONG i = 0; bytes && i < run.files; ++i)
            run.pathBytes +=
                LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXT,
                                      MPFROMITEMTEXTQUERY(LONG(i), PathBufferSize), MPFROMP(path)));
        auto freeing = std::chrono::steady_clock::now();
        clearList(app);
        run.freeSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - freeing).count();
    });
    driver.close();
    Application(nullptr).run();
    driver.beeps.clear();
    driver.titles.clear();
    driver.pointers.clear();
    return run;
}

Load timedLoad(const std::string& tree, bool bytes = false) {
    return timedRun([&](Application& app) { loadPath(app, tree.c_str()); }, bytes);
}

void runLoad(benchmark::State& state, const std::string& tree) {
    Load load = timedLoad(tree); // warms the caches, as the first run of a tree just made
    for (auto _ : state) {
        load = timedLoad(tree);
        state.SetIterationTime(load.seconds);
    }
    state.counters["files"] = double(load.files);
    state.SetItemsProcessed(state.iterations() * std::int64_t(load.files));
}

void BM_LoadTree(benchmark::State& state) {
    int files = int(state.range(0));
    runLoad(state, workspace().tree(files));
    state.SetComplexityN(files);
}

// The tree named by TARVO_BENCH_TREE, or the 100,000-file tree.
void BM_LoadGivenTree(benchmark::State& state) {
    const char* given = std::getenv("TARVO_BENCH_TREE");
    runLoad(state, given != nullptr ? std::string(given) : workspace().tree(100'000));
}

// The heap a loaded list holds per entry, its ratio to the bytes of the paths, and the time
// to free it (the list is freed the same way when the window closes).
void BM_LoadedListBytes(benchmark::State& state) {
    Load load;
    for (auto _ : state) {
        load = timedLoad(workspace().tree(int(state.range(0))), true);
        state.SetIterationTime(load.freeSeconds);
    }
    const double n = double(load.files);
    state.counters["bytes/entry"] = double(load.heap) / n;
    state.counters["path bytes/entry"] = double(load.pathBytes) / n;
    state.counters["ratio"] = double(load.heap) / double(load.pathBytes);
    state.counters["free ms"] = load.freeSeconds * 1e3;
}

// Every file of the tree dropped as a drag object of its own, as a file manager drags a
// selection of files: DM_DROP with one addPath per object.
void BM_DropFiles(benchmark::State& state) {
    const int count = int(state.range(0));
    std::vector<DragObject> objects;
    for (const auto& entry : fs::recursive_directory_iterator(workspace().tree(count))) {
        if (entry.is_regular_file() && entry.path().filename() != "cover.jpg")
            objects.push_back(fileDragObject(entry.path().string()));
    }
    Load run;
    for (auto _ : state) {
        run = timedRun(
            [&](Application& app) { inputDrag(app.mainWindow, DM_DROP, DO_DEFAULT, objects); });
        state.SetIterationTime(run.seconds);
    }
    state.counters["files"] = double(run.files);
    state.SetItemsProcessed(state.iterations() * std::int64_t(run.files));
    state.SetComplexityN(count);
}

BENCHMARK(BM_LoadTree)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DropFiles)
    ->Arg(12'500)
    ->Arg(25'000)
    ->Arg(50'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LoadGivenTree)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadedListBytes)
    ->Arg(25'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
