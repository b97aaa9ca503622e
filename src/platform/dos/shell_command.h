// The command processor's stand-in: a ready command text run by /bin/sh -c in a session of
// its own, detached from the program. The caller builds the text (quoting what must not be
// interpreted); nothing here looks into it.
#pragma once

#include <optional>
#include <string>

constexpr const char* DefaultShell = "/bin/sh";
// The shell's exit statuses for a command it found but could not run, and one it did not find.
constexpr int ShellNotExecutableStatus = 126;
constexpr int ShellNotFoundStatus = 127;

// Starts `shell -c command` and returns 0 once the shell runs, without waiting for it; or
// the errno of what failed: EINVAL for a NUL byte in the command or the shell's path, the
// errno of execve (ENOENT for a missing shell, EACCES for one that cannot be run), or of
// the pipe, fork, setsid or /dev/null. The shell runs in a new session (setsid), is not a
// child of the caller (nothing to reap, no zombie is left), has /dev/null as standard input
// and the caller's standard output and error, no other descriptor of the caller, every signal
// at its default disposition and none blocked, and the caller's environment.
int startShellCommand(const std::string& command, const std::string& shell = DefaultShell);

// The first moments of a started shell, watched from outside: a shell that ends at once with
// status 126 or 127 could not run its command (not executable, not found), which the caller
// can tell the person. A process of its own waits for the shell for a while and reports how it
// ended, or that it still runs; the shell stays detached all the same.
class ShellWatch {
public:
    ShellWatch() = default;
    ~ShellWatch() { stop(); }
    ShellWatch(const ShellWatch&) = delete;
    ShellWatch& operator=(const ShellWatch&) = delete;

    bool watching() const { return reportFd >= 0; }
    // What the watch saw, waiting at most `milliseconds` for it: nothing while it still
    // watches; else the shell's exit status, or -1 when it was still running at the end of
    // the watch or ended by a signal. The watch is over once it answered.
    std::optional<int> poll(int milliseconds);
    // Ends the watch without waiting for its answer.
    void stop();

private:
    friend int startShellCommand(const std::string&, const std::string&, ShellWatch&, int);
    int reportFd = -1;
    int watcher = -1; // the process that waits for the shell (a pid)
};

// startShellCommand, with the shell's first `milliseconds` watched by `watch` when it started.
int startShellCommand(const std::string& command, const std::string& shell, ShellWatch& watch,
                      int milliseconds);
