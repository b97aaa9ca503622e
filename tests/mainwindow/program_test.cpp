// The program as a person starts it from a shell where no display can be reached.
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status = -1;    // exit status, or -1 when the program did not exit by itself
    std::string output; // what it wrote to stdout and stderr
};

Outcome runTarvo(const std::string& environment) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + environment +
                          " '" + TARVO_BIN_DIR + "/tarvo' 2>&1";
    Outcome outcome;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return outcome;
    std::array<char, 256> chunk;
    while (std::fgets(chunk.data(), int(chunk.size()), pipe) != nullptr)
        outcome.output += chunk.data();
    int status = ::pclose(pipe);
    if (WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    return outcome;
}

// Each case: the display variables of the shell. The program must say why in one line and
// exit with status 1, never abort (Qt ends the process with a core dump when it cannot connect).
TEST(ProgramTest, WithoutAReachableDisplayItSaysSoInOneLineAndExitsWith1) {
    for (const char* environment :
         {"", "DISPLAY=:97", "WAYLAND_DISPLAY=/nonexistent/wayland-9", "QT_QPA_PLATFORM=xcb"}) {
        SCOPED_TRACE(environment);
        Outcome outcome = runTarvo(environment);
        EXPECT_EQ(outcome.status, 1) << outcome.output;
        EXPECT_EQ(outcome.output.rfind("tarvo: ", 0), 0u) << outcome.output;
        EXPECT_EQ(outcome.output.find('\n'), outcome.output.size() - 1) << outcome.output;
    }
}

} // namespace
