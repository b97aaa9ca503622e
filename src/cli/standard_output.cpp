#include "cli/standard_output.h"

#include "cli/cli_report.h"
#include "cli/progress_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

int firstError = 0; // errno of the first write to standard output that failed

// Standard output is a terminal, where a line of progress may stand.
bool toTerminal() {
    static const bool terminal = isatty(STDOUT_FILENO) != 0;
    return terminal;
}

void noteFailure() {
    if (firstError == 0)
        firstError = errno != 0 ? errno : EIO;
}

} // namespace

bool writeToStandardOutput(std::string_view text) {
    if (firstError != 0)
        return false;
    if (toTerminal())
        clearProgress();
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        noteFailure();
    return firstError == 0;
}

bool flushStandardOutput() {
    errno = 0;
    // ferror also catches failed direct printf calls; with errno still 0 they count as EIO.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
        noteFailure();
    return firstError == 0;
}

bool standardOutputFailed() {
    return firstError != 0;
}

int endStandardOutput(int status) {
    if (flushStandardOutput())
        return status;
    reportFileError("standard output", std::strerror(firstError));
    return status == ExitSuccess ? ExitFailure : status;
}
