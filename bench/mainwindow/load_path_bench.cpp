// loadPath on a music tree through the headless driver: the program starts with an empty list,
// the scripted user's first step loads the tree (the timed part: the scan, the sorted list and
// showing the first file), then the list is cleared and the window closed. The time per file
// must stay flat as the tree grows; compare_find.sh sets it against find(1) on the same tree.
// The same files dropped from a file manager, one drag object each, go through DM_DROP.
#include "base/globals.h"
#include "mainwindow/application.h"
#include "mainwindow/file_list.h"
#include "platform/headless/headless_driver.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
    std::string tree(int files) {
        auto found = trees.find(files);
        if (found != trees.end())
            return found->second;
        fs::path top = root / ("tree-" + std::to_string(files));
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

// Runs the program once and returns the seconds that load took; files is the number listed.
double timedRun(const std::function<void(Application&)>& load, ULONG& files) {
    HeadlessDriver& driver = workspace().driver;
    double seconds = 0;
    driver.then([&](HWND) {
        Application& app = *currentApplication();
        auto start = std::chrono::steady_clock::now();
        load(app);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        files = app.fileCount;
        clearList(app);
    });
    driver.close();
    Application(nullptr).run();
    driver.beeps.clear();
    driver.titles.clear();
    driver.pointers.clear();
    return seconds;
}

double timedLoad(const std::string& tree, ULONG& files) {
    return timedRun([&](Application& app) { loadPath(app, tree.c_str()); }, files);
}

void runLoad(benchmark::State& state, const std::string& tree) {
    ULONG files = 0;
    for (auto _ : state)
        state.SetIterationTime(timedLoad(tree, files));
    state.counters["files"] = double(files);
    state.SetItemsProcessed(state.iterations() * std::int64_t(files));
}

void BM_LoadTree(benchmark::State& state) {
    int files = int(state.range(0));
    runLoad(state, workspace().tree(files));
    state.SetComplexityN(files);
}

// The tree named by TARVO_BENCH_TREE (compare_find.sh), or the 50,000-file tree.
void BM_LoadGivenTree(benchmark::State& state) {
    const char* given = std::getenv("TARVO_BENCH_TREE");
    runLoad(state, given != nullptr ? std::string(given) : workspace().tree(50'000));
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
    ULONG files = 0;
    for (auto _ : state)
        state.SetIterationTime(timedRun(
            [&](Application& app) { inputDrag(app.mainWindow, DM_DROP, DO_DEFAULT, objects); },
            files));
    state.counters["files"] = double(files);
    state.SetItemsProcessed(state.iterations() * std::int64_t(files));
    state.SetComplexityN(count);
}

BENCHMARK(BM_LoadTree)
    ->Arg(12'500)
    ->Arg(25'000)
    ->Arg(50'000)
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

} // namespace

BENCHMARK_MAIN();
