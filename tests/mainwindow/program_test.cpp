// The program as a person starts it from a shell: where no display can be reached, and on a
// screen (offscreen, its boxes answered by the test build's hook) with a language module that
// cannot be used. Every such end is status 1 after a message, never a crash.
#include "support/temp_dir.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;    // exit status, or -1 when the program did not exit by itself
    int signal = 0;     // the signal that ended it, if one did
    std::string output; // what it wrote to stdout and stderr
};

// Runs program (the built tarvo unless given) with the display variables removed, then the
// environment assignments and the arguments added; both are given quoted for the shell. A
// program that is still running after a minute (a window waiting for a person) is ended, and
// the status is then 124.
Outcome runTarvo(const std::string& environment, const std::string& arguments = "",
                 const std::string& program = std::string(TARVO_BIN_DIR) + "/tarvo") {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + environment +
                          " timeout 60 '" + program + "' " + arguments + " 2>&1";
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
    if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    return outcome;
}

// On the offscreen screen, every message box answered with its default button.
constexpr const char* AnsweredScreen = "QT_QPA_PLATFORM=offscreen TARVO_TEST_ANSWER_BOXES=1";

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

// --help and --version print and end at once, wherever they stand (the installed launcher adds
// a -i after the person's arguments): no display is needed and no profile is made.
TEST(ProgramTest, HelpAndVersionPrintAndEndWith0WithoutADisplayOrAProfile) {
    TempDir dir;
    const std::string profile = "'-i" + dir.path().string() + "'";
    const struct {
        std::string arguments;
        std::string firstLine;
    } cases[] = {
        {"--help", "usage: tarvo [-iDIR] [-f] [-e] [PATH]"},
        {"--help " + profile, "usage: tarvo [-iDIR] [-f] [-e] [PATH]"},
        {"--version", "tarvo " TARVO_VERSION},
        {"-f /music --version " + profile, "tarvo " TARVO_VERSION},
        {"--version --help", "tarvo " TARVO_VERSION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        Outcome outcome = runTarvo("", c.arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        EXPECT_EQ(outcome.output.substr(0, outcome.output.find('\n')), c.firstLine);
    }
    EXPECT_EQ(runTarvo("", "--version").output, "tarvo " TARVO_VERSION "\n");
    EXPECT_NE(runTarvo("", "--help").output.find("  --version  print the version and exit\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("tarvo.ini")));
}

// The module named by the profile does not exist: its box, then status 1. (The process used
// to end in the exit handlers, which destroyed Qt while its windows lived: SIGSEGV, 139.)
TEST(ProgramTest, AMissingLanguageModuleEndsWithStatus1AfterItsBoxAndWritesNothing) {
    TempDir dir;
    const std::string profile = dir.file("tarvo.ini");
    const std::string stored = "[Extras]\nLanguage=\"klingon\"\n";
    writeFile(profile, stored);
    Outcome outcome = runTarvo(AnsweredScreen, "'-i" + dir.path().string() + "'");
    EXPECT_EQ(outcome.signal, 0) << outcome.output;
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("message box [ERROR] Could not (re)load Tarvo resource module '" +
                                  std::string(TARVO_BIN_DIR) +
                                  "/klingon.dll' (DosLoadModule() return code 2)."),
              std::string::npos)
        << outcome.output;
    EXPECT_EQ(readFile(profile), stored);
}

// A module that loads but has no dialog 1: its box, then status 1.
TEST(ProgramTest, AModuleWithoutTheMainWindowEndsWithStatus1AfterItsBox) {
    TempDir dir;
    fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    fs::create_symlink(fs::path(TARVO_BIN_DIR) / "tarvo", bin / "tarvo");
    fs::copy_file(fs::path(TARVO_BIN_DIR) / "genres.txt", bin / "genres.txt");
    std::string script = dir.file("strings_only.rc");
    writeFile(script, "#include \"" TARVO_SOURCE_DIR "/lang/english/strings.rc\"\n");
    std::string compile = std::string(TARVO_BIN_DIR) + "/tarvo-rc -o '" +
                          (bin / "english.dll").string() + "' '" + script + "'";
    ASSERT_EQ(std::system(compile.c_str()), 0);
    Outcome outcome =
        runTarvo(AnsweredScreen, "'-i" + dir.path().string() + "'", (bin / "tarvo").string());
    EXPECT_EQ(outcome.signal, 0) << outcome.output;
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("message box [ERROR] The main window (dialog 1) could not be "
                                  "built from the language module english.dll."),
              std::string::npos)
        << outcome.output;
}

// Under "ulimit -f" a write past the limit raised SIGXFSZ, which ends a process. The program
// ignores it, so that the write fails with EFBIG and is handled: here every write of the run
// (its box on standard error, a regular file) fails, and the run still ends with its status.
TEST(ProgramTest, AFileSizeLimitDoesNotKillTheProgram) {
    TempDir dir;
    writeFile(dir.file("tarvo.ini"), "[Extras]\nLanguage=\"klingon\"\n");
    std::string output = dir.file("output.txt");
    std::string profileOption = "-i" + dir.path().string();
    std::string program = std::string(TARVO_BIN_DIR) + "/tarvo";
    pid_t child = fork();
    if (child == 0) {
        int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0)
            _exit(126);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("TARVO_TEST_ANSWER_BOXES", "1", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit = {0, 0};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        alarm(60); // a run that waits for a person ends all the same
        execl(program.c_str(), "tarvo", profileOption.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(fs::file_size(output), 0u);
}

} // namespace
