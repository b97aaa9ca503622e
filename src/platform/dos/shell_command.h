// The command processor's stand-in: a ready command text run by /bin/sh -c in a session of
// its own, detached from the program. The caller builds the text (quoting what must not be
// interpreted); nothing here looks into it.
#pragma once

#include <string>

constexpr const char* DefaultShell = "/bin/sh";

// Starts `shell -c command` and returns 0 once the shell runs, without waiting for it; or
// the errno of what failed: EINVAL for a NUL byte in the command or the shell's path, the
// errno of execve (ENOENT for a missing shell, EACCES for one that cannot be run), or of
// the pipe, fork, setsid or /dev/null. The shell runs in a new session (setsid), is not a
// child of the caller (nothing to reap, no zombie is left), has /dev/null as standard input
// and the caller's standard output and error, no other descriptor of the caller, every signal
// at its default disposition and none blocked, and the caller's environment.
int startShellCommand(const std::string& command, const std::string& shell = DefaultShell);
