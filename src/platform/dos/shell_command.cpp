// Double fork: the intermediate child forks the shell's process and ends at once, so the
// caller reaps it right away and the shell, whose parent is gone, is never the caller's
// child. The shell's process reports a failure before or of execve through a pipe that
// execve closes; end of file on the pipe means the shell runs. Between fork and execve
// only async-signal-safe calls are made, with every signal blocked until the defaults are
// back, so no handler of the program ever runs in the children.
#include "platform/dos/shell_command.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {
// What the children need, prepared before fork: they allocate nothing.
struct Launch {
    const char* shell;
    char* const* argv;
    char* const* environment;
    int reportFd;        // the pipe's write end, above 2, closed by execve
    unsigned closeLimit; // descriptors to close when close_range is missing
    int watchFd = -1;    // when watched: the write end of the watch's pipe, closed in the shell
    int watchSteps = 0;  // how many 10 ms steps the watch waits for the shell
};

[[noreturn]] void fail(int reportFd, int error) {
    ssize_t ignored = write(reportFd, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

void defaultSignals() {
    struct sigaction defaults = {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig != SIGKILL && sig != SIGSTOP)
            sigaction(sig, &defaults, nullptr); // the library's own signals refuse: fine
    }
}

void closeRange(unsigned first, unsigned last, unsigned limit) {
    if (first > last)
        return;
    if (close_range(first, last, 0) == 0)
        return;
    for (unsigned fd = first; fd <= last && fd < limit; ++fd)
        close(int(fd));
}

// Every descriptor above 2 but the report pipe.
void closeInherited(const Launch& launch) {
    const unsigned keep = unsigned(launch.reportFd);
    closeRange(3, keep - 1, launch.closeLimit);
    closeRange(keep + 1, UINT_MAX, launch.closeLimit);
}

void nullInput(int reportFd) {
    const int null = open("/dev/null", O_RDONLY);
    if (null < 0)
        fail(reportFd, errno);
    if (null != STDIN_FILENO) {
        if (dup2(null, STDIN_FILENO) < 0)
            fail(reportFd, errno);
        close(null);
    }
}

[[noreturn]] void runShell(const Launch& launch) {
    defaultSignals();
    if (setsid() < 0)
        fail(launch.reportFd, errno);
    closeInherited(launch);
    nullInput(launch.reportFd);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(launch.shell, launch.argv, launch.environment);
    fail(launch.reportFd, errno);
}

// The watch: waits for the shell for a while and writes its exit status, or -1 when it still
// runs (or ended by a signal); only async-signal-safe calls.
[[noreturn]] void watchShell(const Launch& launch, pid_t shell) {
    int result = -1;
    const struct timespec step = {0, 10 * 1000 * 1000};
    for (int i = 0; i < launch.watchSteps; ++i) {
        int status = 0;
        const pid_t ended = waitpid(shell, &status, WNOHANG);
        if (ended == shell) {
            result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (ended < 0 && errno != EINTR)
            break;
        nanosleep(&step, nullptr);
    }
    ssize_t ignored = write(launch.watchFd, &result, sizeof result);
    (void)ignored;
    _exit(0);
}

[[noreturn]] void runIntermediate(const Launch& launch) {
    const pid_t shell = _Fork(); // no fork handlers in a child of a program with threads
    if (shell < 0)
        fail(launch.reportFd, errno);
    if (shell == 0)
        runShell(launch);
    if (launch.watchFd >= 0) {
        close(launch.reportFd); // the shell's execve alone ends the report
        watchShell(launch, shell);
    }
    _exit(0);
}

// A descriptor moved above the standard ones, so that the shell's standard input, output and
// error are never the pipe (the caller may have closed some of them).
int aboveStandard(int fd) {
    if (fd > STDERR_FILENO)
        return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int error = errno;
    close(fd);
    errno = error;
    return moved;
}

// The report pipe, both ends close-on-exec and above 2; 0 or the errno.
int openReportPipe(int fds[2]) {
    if (pipe2(fds, O_CLOEXEC) != 0)
        return errno;
    fds[0] = aboveStandard(fds[0]);
    const int readError = errno;
    fds[1] = aboveStandard(fds[1]);
    if (fds[0] < 0 || fds[1] < 0) {
        const int error = fds[0] < 0 ? readError : errno;
        for (int fd : {fds[0], fds[1]})
            if (fd >= 0)
                close(fd);
        return error;
    }
    return 0;
}

unsigned descriptorLimit() {
    struct rlimit limit = {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > (1u << 20))
        return 1u << 20;
    return unsigned(limit.rlim_cur);
}

void reap(pid_t child) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The error the children reported, or 0 when the pipe ended without one (the shell runs).
int readReport(int fd) {
    int error = 0;
    ssize_t got;
    do {
        got = read(fd, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == sizeof error ? error : 0;
}
} // namespace

namespace {
int start(const std::string& command, const std::string& shell, ShellWatch* watch, int milliseconds,
          int& watchRead, pid_t& watcher) {
    if (command.find('\0') != std::string::npos || shell.find('\0') != std::string::npos)
        return EINVAL;
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    int fds[2];
    if (const int error = openReportPipe(fds); error != 0)
        return error;
    int watchFds[2] = {-1, -1};
    if (watch != nullptr) {
        if (const int error = openReportPipe(watchFds); error != 0) {
            close(fds[0]);
            close(fds[1]);
            return error;
        }
    }
    Launch launch{shell.c_str(), const_cast<char* const*>(argv), environ, fds[1],
                  descriptorLimit()};
    launch.watchFd = watchFds[1];
    launch.watchSteps = (milliseconds + 9) / 10;
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t child = fork();
    if (child == 0)
        runIntermediate(launch);
    const int forkError = errno;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    close(fds[1]);
    if (watchFds[1] >= 0)
        close(watchFds[1]);
    int error = forkError;
    if (child > 0) {
        error = readReport(fds[0]);
        if (watch == nullptr || error != 0)
            reap(child);
    }
    close(fds[0]);
    if (watch != nullptr && child > 0 && error == 0) {
        watchRead = watchFds[0];
        watcher = child;
    } else if (watchFds[0] >= 0) {
        close(watchFds[0]);
    }
    return error;
}
} // namespace

int startShellCommand(const std::string& command, const std::string& shell) {
    int watchRead = -1;
    pid_t watcher = -1;
    return start(command, shell, nullptr, 0, watchRead, watcher);
}

int startShellCommand(const std::string& command, const std::string& shell, ShellWatch& watch,
                      int milliseconds) {
    watch.stop();
    int watchRead = -1;
    pid_t watcher = -1;
    const int error = start(command, shell, &watch, milliseconds, watchRead, watcher);
    watch.reportFd = watchRead;
    watch.watcher = watcher;
    return error;
}

std::optional<int> ShellWatch::poll(int milliseconds) {
    if (reportFd < 0)
        return -1;
    pollfd ready{reportFd, POLLIN, 0};
    int got = 0;
    do {
        got = ::poll(&ready, 1, milliseconds);
    } while (got < 0 && errno == EINTR);
    if (got == 0)
        return std::nullopt;
    int status = -1;
    ssize_t n;
    do {
        n = read(reportFd, &status, sizeof status);
    } while (n < 0 && errno == EINTR);
    stop();
    return n == sizeof status ? status : -1;
}

void ShellWatch::stop() {
    if (reportFd >= 0)
        close(reportFd);
    reportFd = -1;
    // The watch may still wait: it ends now, and the shell it waited for goes on without it.
    if (watcher > 0) {
        kill(watcher, SIGKILL);
        reap(watcher);
    }
    watcher = -1;
}
