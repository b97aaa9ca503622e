#include "cli/progress_line.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Runs shorter than this show no line.
constexpr auto Delay = std::chrono::seconds(1);
// The line is redrawn at most this often.
constexpr auto Interval = std::chrono::milliseconds(100);

struct Progress {
    bool terminal = false;   // standard error is a terminal
    bool shown = false;      // the line stands on the terminal now
    unsigned long files = 0; // files done in this run
    Clock::time_point start;
    Clock::time_point drawn; // when the line was drawn last
};

Progress progress;

} // namespace

void startProgress() {
    clearProgress();
    progress = {};
    progress.terminal = isatty(STDERR_FILENO) != 0;
    progress.start = Clock::now();
}

void countAnew() {
    clearProgress();
    progress.files = 0;
}

void countProgress() {
    ++progress.files;
    if (!progress.terminal)
        return;
    Clock::time_point now = Clock::now();
    if (now - progress.start < Delay || (progress.shown && now - progress.drawn < Interval))
        return;
    std::fprintf(stderr, "\rtarvo-cli: %lu files done\033[K", progress.files);
    std::fflush(stderr);
    progress.shown = true;
    progress.drawn = now;
}

void clearProgress() {
    if (!progress.shown)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    progress.shown = false;
}
