// Apply tag to all, Remove all tags and Rename all over 10,000 listed files through the headless
// driver, each on a fresh copy of the same tree (10,000 tagged files with titles of their own,
// in 100 folders): the time from the command to the moment its question waits for the person
// (the plan shown, where there is one) and the time to its end. The same source builds against
// a tree without plans (the question is then a message box or the rename dialog's single
// preview), so that compare_plans.sh times both builds the same way.
#include "audio/audio_file.h"
#include "base/globals.h"
#include "mainwindow/application.h"
#include "mainwindow/main_window_ids.h"
#include "naming/rename_dialog.h"
#include "platform/headless/headless_driver.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#if __has_include("batch/plan_dialog.h")
#include "batch/plan_dialog.h"
#define TARVO_HAS_PLANS 1
#endif

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int FileCount = 10000;
constexpr int FolderCount = 100;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The pristine tree, made once, and the copy each run works on; a profile that tells results
// with beeps. Removed at exit.
struct Workspace {
    Workspace() {
        std::string pattern = (fs::temp_directory_path() / "tarvo-command-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        std::snprintf(programDirectory, PathBufferSize, "%s/", TARVO_BIN_DIR);
        std::snprintf(profileDirectory, PathBufferSize, "%s", root.c_str());
        setCurrentDriver(&driver);
        driver.fail = [](const std::string& reason) {
            std::fprintf(stderr, "%s\n", reason.c_str());
        };
        AppSettings settings((root / "tarvo.ini").c_str());
        settings.setInt(SettingNotifyStyle, NotifyStyleBeeps);
        settings.setFlag(SettingNotifyLoad, 0);
        const fs::path sample = fs::path(TARVO_SOURCE_DIR) / "tests/data/tag_v11_track.mp3";
        for (int i = 0; i < FileCount; ++i) {
            fs::path folder = root / "pristine" / ("Album " + std::to_string(i % FolderCount));
            fs::create_directories(folder);
            fs::path path = folder / ("Track " + std::to_string(i) + ".mp3");
            fs::copy_file(sample, path);
            AudioFile file(path.c_str());
            std::snprintf(file.tag.title, sizeof file.tag.title, "Song %05d", i);
            file.writeTag(TagPadding::Zeros);
        }
    }
    ~Workspace() {
        setCurrentDriver(nullptr);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // A fresh copy of the pristine tree to work on.
    std::string freshTree() {
        fs::remove_all(root / "music");
        fs::copy(root / "pristine", root / "music", fs::copy_options::recursive);
        return (root / "music").string();
    }
    fs::path root;
    HeadlessDriver driver;
};

Workspace& workspace() {
    static Workspace space;
    return space;
}

struct Timing {
    double asked = 0; // seconds until the question waited for the person
    double total = 0; // seconds until the command ended
};

// Runs the program on a fresh tree, gives command with prepare done first, and lets the person
// answer its question at once.
template <typename Prepare> Timing timedCommand(USHORT command, Prepare prepare) {
    Workspace& space = workspace();
    std::string music = space.freshTree();
    Timing timing;
    Clock::time_point start;
    HeadlessDriver& driver = space.driver;
    driver.then([&](HWND main) {
        prepare(*currentApplication());
        start = Clock::now();
        WinSendMsg(main, WM_COMMAND, MPFROMSHORT(command), 0);
        timing.total = secondsSince(start);
    });
    auto asked = [&](HWND) { timing.asked = secondsSince(start); };
    if (command == mw::CmdRenameAll) {
        driver.then(asked).click(rename_dialog::CmdRename);
    } else {
#ifdef TARVO_HAS_PLANS
        driver.then(asked).click(plan_dialog::CmdGo);
#else
        driver.onMessageBox = [&](const ShownMessageBox&) { asked(0); };
        driver.answerNextMessageBox(MBID_OK);
#endif
    }
    driver.close();
    Application(music.c_str()).run();
    driver.onMessageBox = nullptr;
    driver.beeps.clear();
    driver.titles.clear();
    driver.pointers.clear();
    driver.messageBoxes.clear();
    return timing;
}

void report(benchmark::State& state, Timing timing, double& askedSum) {
    state.SetIterationTime(timing.total);
    askedSum += timing.asked;
}

void finish(benchmark::State& state, double askedSum) {
    state.counters["asked_ms"] = 1000 * askedSum / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * FileCount);
}

// The artist typed into the shown file's fields (another each round), then Apply to all.
void BM_ApplyTagToAll(benchmark::State& state) {
    double asked = 0;
    int round = 0;
    for (auto _ : state) {
        std::string artist = "Everyone " + std::to_string(++round);
        report(state,
               timedCommand(mw::CmdApplyTagToAll,
                            [&](Application& app) {
                                WinSetWindowText(WinWindowFromID(app.mainWindow, mw::IdArtist),
                                                 artist.c_str());
                            }),
               asked);
    }
    finish(state, asked);
}

void BM_RemoveAllTags(benchmark::State& state) {
    double asked = 0;
    for (auto _ : state)
        report(state, timedCommand(mw::CmdRemoveAllTags, [](Application&) {}), asked);
    finish(state, asked);
}

// Every file renamed after its own title.
void BM_RenameAll(benchmark::State& state) {
    double asked = 0;
    for (auto _ : state) {
        report(state,
               timedCommand(
                   mw::CmdRenameAll,
                   [](Application& app) { app.settings->setString(SettingRenameTemplate, "$T"); }),
               asked);
    }
    finish(state, asked);
}

BENCHMARK(BM_ApplyTagToAll)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RemoveAllTags)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RenameAll)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
