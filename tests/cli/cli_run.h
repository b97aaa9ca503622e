// Runs the built tarvo-cli and collects what it printed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CliRun {
    int status;      // exit status, or -1 when it did not exit normally
    std::string out; // standard output
    std::string err; // standard error
};

// Runs program (default: tarvo-cli in the binary directory) with arguments, in directory
// (default: the current one). No shell is involved. A run that hangs is ended after two
// minutes (status -1), so that a test fails instead of waiting for ever.
CliRun runCli(const std::vector<std::string>& arguments, const std::string& program = "",
              const std::string& directory = "");

// runCli with standard output on a terminal (a pseudo-terminal in raw mode, so that the bytes
// read are the bytes written); standard error as runCli.
CliRun runCliOnTerminal(const std::vector<std::string>& arguments);

// runCli with a file size limit (RLIMIT_FSIZE, bytes) and SIGXFSZ at its default action, as a
// shell's "ulimit -f" leaves them.
CliRun runCliLimited(const std::vector<std::string>& arguments, std::uint64_t fileSizeLimit);

// runCli with standard output written to outputPath (such as /dev/full); out stays empty.
CliRun runCliWritingTo(const std::vector<std::string>& arguments, const std::string& outputPath);

// runCli with standard output appended to the file at outputPath (as a shell's ">>").
CliRun runCliAppendingTo(const std::vector<std::string>& arguments, const std::string& outputPath);

// Runs a helper program (python3, id3v2 ...) and returns its standard output; status as above.
CliRun runTool(const std::vector<std::string>& argv);
