// The list export with auto-size on and Apply to all, each over 10,000 listed files through
// the headless driver, against a floor loop of the system calls they cannot do without. The
// export reads every file twice (nothing is kept between its passes): its floor is a load's
// calls (open, the first 4096 bytes, fstat, the last 128 bytes, close) twice per file; it
// should stay within 2.5 times that. Apply to all loads each file and writes its tag: its floor
// is open, the two reads and fstat, one 128-byte write and close per file; within 2 times.
#include "audio/frame_search.h"
#include "audio/id3v1_tag.h"
#include "base/globals.h"
#include "batch/whole_list.h"
#include "batch/write_list.h"
#include "mainwindow/application.h"
#include "platform/headless/headless_driver.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int FileCount = 10000;
constexpr int FolderCount = 100;

// A profile and FileCount tagged copies of a test file in 100 folders, removed at exit.
struct Workspace {
    Workspace() {
        std::string pattern = (fs::temp_directory_path() / "tarvo-batch-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        std::snprintf(programDirectory, PathBufferSize, "%s/", TARVO_BIN_DIR);
        std::snprintf(profileDirectory, PathBufferSize, "%s", root.c_str());
        // The undo journal of the runs stays in the workspace.
        setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
        setCurrentDriver(&driver);
        driver.fail = [](const std::string& reason) {
            std::fprintf(stderr, "%s\n", reason.c_str());
        };
        AppSettings settings((root / "tarvo.ini").c_str());
        settings.setInt(SettingNotifyStyle, NotifyStyleBeeps);
        settings.setString(SettingListFile, (root / "list.txt").c_str());
        std::string sample = std::string(TARVO_SOURCE_DIR) + "/tests/data/tag_v11_track.mp3";
        for (int i = 0; i < FileCount; ++i) {
            fs::path folder = root / "music" / ("Album " + std::to_string(i % FolderCount));
            fs::create_directories(folder);
            paths.push_back((folder / ("Track " + std::to_string(i) + ".mp3")).string());
            fs::copy_file(sample, paths.back());
        }
    }
    ~Workspace() {
        setCurrentDriver(nullptr);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string music() const { return (root / "music").string(); }
    fs::path root;
    HeadlessDriver driver;
    std::vector<std::string> paths;
};

Workspace& workspace() {
    static Workspace space;
    return space;
}

// Runs the program on the music folder and returns the seconds that work took on the list.
template <typename Work> double timedRun(Work work) {
    Workspace& space = workspace();
    double seconds = 0;
    space.driver.then([&](HWND) {
        Application& app = *currentApplication();
        auto start = std::chrono::steady_clock::now();
        work(app);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    space.driver.close();
    std::string music = space.music();
    Application(music.c_str()).run();
    space.driver.beeps.clear();
    space.driver.titles.clear();
    space.driver.pointers.clear();
    space.driver.messageBoxes.clear();
    return seconds;
}

// The calls of one load: open, the first chunk, fstat, the trailer; the descriptor stays open.
int loadCalls(const std::string& path, off_t& size) {
    static unsigned char chunk[FrameSearchChunk];
    static unsigned char trailer[Id3v1Size];
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    benchmark::DoNotOptimize(pread(fd, chunk, sizeof chunk, 0));
    struct stat status;
    fstat(fd, &status);
    size = status.st_size;
    benchmark::DoNotOptimize(pread(fd, trailer, sizeof trailer, size - off_t(Id3v1Size)));
    return fd;
}

void BM_ExportFloor(benchmark::State& state) {
    const Workspace& space = workspace();
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            for (const std::string& path : space.paths) {
                off_t size = 0;
                close(loadCalls(path, size));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}

void BM_ExportList(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(timedRun([](Application& app) { writeList(app.listExport); }));
    state.SetItemsProcessed(state.iterations() * FileCount);
}

void BM_ApplyFloor(benchmark::State& state) {
    const Workspace& space = workspace();
    unsigned char tag[Id3v1Size] = {'T', 'A', 'G'};
    for (auto _ : state) {
        for (const std::string& path : space.paths) {
            off_t size = 0;
            int fd = loadCalls(path, size);
            benchmark::DoNotOptimize(pwrite(fd, tag, sizeof tag, size - off_t(Id3v1Size)));
            close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}

// The artist typed into the shown file's fields, then Apply to all, confirmed.
void BM_ApplyTagToAll(benchmark::State& state) {
    for (auto _ : state) {
        workspace().driver.answerNextMessageBox(MBID_OK);
        state.SetIterationTime(timedRun([](Application& app) {
            WinSetWindowText(WinWindowFromID(app.mainWindow, 12), "Everyone");
            applyTagToAll(app.listExport);
        }));
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}

BENCHMARK(BM_ExportFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportList)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ApplyFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ApplyTagToAll)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
