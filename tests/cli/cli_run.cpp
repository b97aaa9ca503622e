/*
 * Starts a program in a child process, waits for its end and hands back its exit status with all
 * that it wrote. The plain, size-limited and redirected runs only build an argument vector and go
 * through run, which catches both streams in temporary files: these do not block a writer as a
 * full pipe does, so the parent may wait first and read afterwards. The terminal run forks for
 * itself, since a terminal has to be emptied while the child writes. Failures in the child before
 * the program starts come back as exit statuses 124 to 127.
 */
#include "cli_run.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr std::uint64_t NoLimit = ~std::uint64_t(0);
// A run that has not ended after this long hangs: SIGALRM ends it (status -1).
constexpr unsigned HangSeconds = 120;

// An empty directory keeps the current one. With outputPath given, the temporary file for standard
// output is still made but stays unwritten, so out comes back empty.
CliRun run(const std::vector<std::string>& argv, const std::string& directory,
           std::uint64_t fileSizeLimit = NoLimit, const char* outputPath = nullptr,
           int outputFlags = O_WRONLY) {
    char outName[] = "/tmp/tarvo_cli_out_XXXXXX";
    char errName[] = "/tmp/tarvo_cli_err_XXXXXX";
    int out = mkstemp(outName);
    int err = mkstemp(errName);
    pid_t child = fork();
    if (child == 0) {
        // Opened without O_CREAT: a missing outputPath ends the child with 124. The copy that dup2
        // puts on descriptor 1 does not inherit O_CLOEXEC, so it outlives the exec.
        int output = outputPath != nullptr ? open(outputPath, outputFlags | O_CLOEXEC) : out;
        if (output < 0)
            _exit(124);
        dup2(output, 1);
        dup2(err, 2);
        if (!directory.empty() && chdir(directory.c_str()) != 0)
            _exit(126);
        // A pending alarm survives exec, so the timer goes on in the started program.
        alarm(HangSeconds);
        if (fileSizeLimit != NoLimit) {
            std::signal(SIGXFSZ, SIG_DFL); // not inherited as ignored from this process
            struct rlimit limit;
            getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit is lowered. It binds each regular file the program writes, the
            // temporary files behind its own output included.
            limit.rlim_cur = rlim_t(fileSizeLimit);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(125);
        }
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // Searches PATH for a name without a slash, which lets runTool take a bare "id3v2".
        execvp(args[0], args.data());
        // _exit leaves alone the buffers and exit handlers copied from the test process.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(out);
    close(err);
    CliRun result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(outName), readAll(errName)};
    unlink(outName);
    unlink(errName);
    return result;
}

} // namespace

CliRun runCli(const std::vector<std::string>& arguments, const std::string& program,
              const std::string& directory) {
    std::vector<std::string> argv = {program.empty() ? TARVO_BIN_DIR "/tarvo-cli" : program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run(argv, directory);
}

CliRun runCliOnTerminal(const std::vector<std::string>& arguments) {
    int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0)
        return {-1, "", "no pseudo-terminal"};
    const std::string side = ptsname(terminal);
    char errName[] = "/tmp/tarvo_cli_err_XXXXXX";
    int err = mkstemp(errName);
    pid_t child = fork();
    if (child == 0) {
        int out = open(side.c_str(), O_RDWR);
        struct termios mode;
        if (out < 0 || tcgetattr(out, &mode) != 0)
            _exit(126);
        cfmakeraw(&mode); // no "\n" to "\r\n" on the way
        tcsetattr(out, TCSANOW, &mode);
        dup2(out, 1);
        dup2(err, 2);
        alarm(HangSeconds);
        const std::string program = TARVO_BIN_DIR "/tarvo-cli";
        std::vector<char*> args = {const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // Read while it runs, so that it never waits on a full terminal; EIO once it has ended.
    std::string shown;
    char buffer[4096];
    // An interrupted read is tried again; end of file or another error ends the loop.
    for (;;) {
        ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n > 0)
            shown.append(buffer, std::size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(terminal);
    close(err);
    CliRun result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, shown, readAll(errName)};
    unlink(errName);
    return result;
}

CliRun runCliLimited(const std::vector<std::string>& arguments, std::uint64_t fileSizeLimit) {
    std::vector<std::string> argv = {TARVO_BIN_DIR "/tarvo-cli"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run(argv, "", fileSizeLimit);
}

CliRun runTool(const std::vector<std::string>& argv) {
    return run(argv, "");
}

CliRun runCliWritingTo(const std::vector<std::string>& arguments, const std::string& outputPath) {
    std::vector<std::string> argv = {TARVO_BIN_DIR "/tarvo-cli"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run(argv, "", NoLimit, outputPath.c_str());
}

CliRun runCliAppendingTo(const std::vector<std::string>& arguments, const std::string& outputPath) {
    std::vector<std::string> argv = {TARVO_BIN_DIR "/tarvo-cli"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run(argv, "", NoLimit, outputPath.c_str(), O_WRONLY | O_APPEND);
}
