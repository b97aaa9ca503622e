/*
 * Carries stop signals from the signal handler to a function called on Qt's event loop. The
 * handler puts a byte into a pipe, a socket notifier sees it, and the notifier's slot empties the
 * pipe and calls the function. Pipe and signal handlers belong to the whole process, so only one
 * watch may exist at a time.
 */
#include "platform/qt/termination.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> StopSignals = {SIGTERM, SIGHUP, SIGINT};

// The handler only writes the signal's number into a pipe that the event loop reads.
int signalPipe[2] = {-1, -1};

void onStopSignal(int signal) {
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // The pipe doesn't block: if it is full the byte is dropped, but those already in it wake the
    // loop anyway.
    [[maybe_unused]] ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = saved;
}

class StopSignalWatch : public QObject {
public:
    explicit StopSignalWatch(std::function<void()> stop) {
        // Without a pipe no handler is installed and notifier stays null, which the destructor
        // takes as nothing to undo.
        if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this, [stop] {
            unsigned char number = 0;
            // Empties the pipe until read fails for lack of data, so SIGTERM and SIGINT arriving
            // before the loop runs give a single stop.
            while (::read(signalPipe[0], &number, 1) == 1) {
            }
            stop();
        });
        // The handlers go in last, when the pipe they write to is ready.
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < StopSignals.size(); ++i)
            sigaction(StopSignals[i], &action, &former[i]);
    }
    ~StopSignalWatch() override {
        if (notifier == nullptr)
            return;
        // The former handlers come back first, so that no signal writes to a closed pipe.
        for (std::size_t i = 0; i < StopSignals.size(); ++i)
            sigaction(StopSignals[i], &former[i], nullptr);
        notifier.reset(); // stops watching the pipe before it is closed
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }

private:
    std::unique_ptr<QSocketNotifier> notifier;
    std::array<struct sigaction, StopSignals.size()> former{};
};

} // namespace

std::unique_ptr<QObject> watchStopSignals(std::function<void()> stop) {
    return std::make_unique<StopSignalWatch>(std::move(stop));
}
