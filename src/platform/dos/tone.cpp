#include "platform/dos/tone.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr int Rate = 22050;

std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// The player and its arguments for raw 16-bit mono samples on its standard input.
std::vector<std::string> playerCommand() {
    const std::string rate = std::to_string(Rate);
    if (std::string aplay = findOnPath("aplay"); !aplay.empty())
        return {aplay, "-q", "-t", "raw", "-f", "S16_LE", "-c", "1", "-r", rate};
    if (std::string paplay = findOnPath("paplay"); !paplay.empty())
        return {paplay, "--raw", "--format=s16le", "--channels=1", "--rate=" + rate};
    return {};
}

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written <= 0)
            return;
        data += written, size -= std::size_t(written);
    }
}

// A player that ends early (no sound card ...) breaks the pipe. Its SIGPIPE is held back for the
// calling thread alone and taken before the thread goes on, so that the rest of the program,
// whose other threads keep running, never sees it.
void writeToPlayer(int fd, const char* data, std::size_t size) {
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &previous);
    writeAll(fd, data, size);
    const timespec noWait{};
    while (sigtimedwait(&brokenPipe, nullptr, &noWait) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

// Waits for the player, at most the tone's length and two seconds more; true when it played
// the tone (ended with status 0), false when it failed or had to be stopped.
bool reap(pid_t child, ULONG duration) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(duration + 2000);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

std::vector<short> sineSamples(ULONG frequency, ULONG duration, int rate) {
    const std::size_t count = std::size_t(duration) * std::size_t(rate) / 1000;
    const std::size_t fade = std::min<std::size_t>(count / 2, std::size_t(rate) / 200);
    std::vector<short> samples(count);
    const double step = 2.0 * M_PI * double(frequency) / double(rate);
    for (std::size_t i = 0; i < count; ++i) {
        double level = 1.0;
        if (i < fade)
            level = double(i) / double(fade);
        else if (count - i <= fade)
            level = double(count - i - 1) / double(fade);
        samples[i] = short(std::lround(12000.0 * level * std::sin(step * double(i))));
    }
    return samples;
}

bool playTone(ULONG frequency, ULONG duration) {
    const std::vector<std::string> command = playerCommand();
    if (command.empty() || frequency == 0 || duration == 0)
        return false;
    const std::vector<short> samples = sineSamples(frequency, duration, Rate);
    int pipeEnds[2];
    // Close-on-exec, so the player inherits only its standard input from the pipe.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]), close(pipeEnds[1]);
        return false;
    }
    if (child == 0) {
        dup2(pipeEnds[0], STDIN_FILENO);
        // The player's complaints (no sound card ...) do not belong on the program's terminal.
        const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[0]);
    writeToPlayer(pipeEnds[1], reinterpret_cast<const char*>(samples.data()),
                  samples.size() * sizeof(short));
    close(pipeEnds[1]);
    return reap(child, duration);
}
