// The command processor stand-in, watched from inside: a recording command notes what its
// shell inherited (descriptors, standard input, session, signals, environment) into files of a
// test directory, which the test reads once the command has finished.
#include "platform/dos/shell_command.h"
#include "support/temp_dir.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Waits for the command to create a file; false after 20 s (the command never came).
bool waitForFile(const std::string& path) {
    for (int i = 0; i < 2000; ++i) {
        if (fs::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The program's state the shell must not inherit: ignored and blocked signals, and a
// descriptor open without close-on-exec.
class LeakyParent {
public:
    explicit LeakyParent(const std::string& file) {
        oldPipe = std::signal(SIGPIPE, SIG_IGN);
        oldFileSize = std::signal(SIGXFSZ, SIG_IGN);
        sigset_t usr1;
        sigemptyset(&usr1);
        sigaddset(&usr1, SIGUSR1);
        pthread_sigmask(SIG_BLOCK, &usr1, &oldMask);
        fd = open(file.c_str(), O_RDONLY | O_CREAT, 0600);
    }
    ~LeakyParent() {
        close(fd);
        pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
        std::signal(SIGXFSZ, oldFileSize);
        std::signal(SIGPIPE, oldPipe);
    }
    int fd;

private:
    void (*oldPipe)(int);
    void (*oldFileSize)(int);
    sigset_t oldMask;
};

class ShellCommandTest : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return temp.file(name); }
    std::string read(const std::string& name) const { return readFile(temp.file(name)); }
    TempDir temp;
};
} // namespace

TEST_F(ShellCommandTest, TheShellRunsDetachedInItsOwnSessionWithNothingOfTheProgram) {
    const std::string d = temp.path().string();
    // The shell moves a descriptor aside for each redirection of a command while it runs,
    // so the listing of its descriptors writes to a standard output redirected for good.
    const std::string command =
        "exec > '" + d + "/fds'; ls /proc/$$/fd; " + "readlink /proc/$$/fd/0 > '" + d +
        "/stdin'; " + "read -r pid comm state ppid pgrp sid rest < /proc/$$/stat; " +
        "echo $$ $sid > '" + d + "/session'; " + "printf %s \"$TARVO_PROBE\" > '" + d +
        "/environment'; " + ": > '" + d + "/done'";
    setenv("TARVO_PROBE", "inherited value", 1);
    int error = -1;
    int leaked = -1;
    {
        LeakyParent parent(file("open-in-parent"));
        leaked = parent.fd;
        error = startShellCommand(command);
        // Nothing of it is our child: the intermediate process is reaped and the shell's
        // parent is not this process.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
    unsetenv("TARVO_PROBE");
    ASSERT_EQ(error, 0);
    ASSERT_TRUE(waitForFile(file("done")));

    EXPECT_EQ(wordsOf(read("fds")), (std::vector<std::string>{"0", "1", "2"}))
        << "descriptor " << leaked << " was open in the program";
    EXPECT_EQ(read("stdin"), "/dev/null\n");
    const std::vector<std::string> session = wordsOf(read("session"));
    ASSERT_EQ(session.size(), 2u);
    EXPECT_EQ(session[0], session[1]); // the shell leads a session of its own
    EXPECT_NE(std::stol(session[1]), long(getsid(0)));
    EXPECT_EQ(read("environment"), "inherited value");
}

// What the commands the shell runs (a player) inherit: dash clears the blocked signals for
// itself, bash does not, so both are asked.
TEST_F(ShellCommandTest, CommandsOfTheShellStartWithDefaultSignalsAndNoneBlocked) {
    for (const char* shell : {"/bin/sh", "/bin/bash"}) {
        if (access(shell, X_OK) != 0)
            continue;
        const std::string record = file(fs::path(shell).filename().string() + "-signals");
        const std::string command = "grep -E '^Sig(Blk|Ign)' /proc/self/status > '" + record +
                                    ".part'; mv '" + record + ".part' '" + record + "'";
        int error = -1;
        {
            LeakyParent parent(file("open-in-parent"));
            error = startShellCommand(command, shell);
        }
        ASSERT_EQ(error, 0) << shell;
        ASSERT_TRUE(waitForFile(record)) << shell;
        EXPECT_EQ(readFile(record), "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n")
            << shell;
    }
}

TEST_F(ShellCommandTest, TheCallReturnsWhileTheCommandStillRuns) {
    const std::string go = file("go"), done = file("done");
    const std::string command =
        "while [ ! -e '" + go + "' ]; do sleep 0.01; done; : > '" + done + "'";
    auto started =
        std::async(std::launch::async, [&command] { return startShellCommand(command); });
    // A call that waited for the command would wait for ever: it gets 20 s, then the go.
    const bool returned = started.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    const bool doneEarly = fs::exists(done);
    writeFile(go, "");
    EXPECT_TRUE(returned) << "the call waited for the command";
    EXPECT_EQ(started.get(), 0);
    EXPECT_FALSE(doneEarly);
    EXPECT_TRUE(waitForFile(done));
}

TEST_F(ShellCommandTest, AShellThatCannotBeStartedReportsItsError) {
    writeFile(file("not-executable"), "#!/bin/sh\n");
    struct Case {
        const char* name;
        std::string shell;
        std::string command;
        int error;
    };
    const Case cases[] = {
        {"missing shell", file("no-such-shell"), "true", ENOENT},
        {"a directory", temp.path().string(), "true", EACCES},
        {"not executable", file("not-executable"), "true", EACCES},
        {"NUL in the command", DefaultShell, std::string("true\0rm", 7), EINVAL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startShellCommand(c.command, c.shell), c.error) << c.name;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << c.name << ": a child is left";
    }
}

TEST_F(ShellCommandTest, AProgramWithoutStandardInputStillGivesTheShellDevNull) {
    const int savedInput = dup(STDIN_FILENO);
    close(STDIN_FILENO); // the pipe may now get descriptor 0
    const std::string command = "exec > '" + file("fds") + "'; ls /proc/$$/fd; readlink " +
                                "/proc/$$/fd/0 > '" + file("stdin") + "'; : > '" + file("done") +
                                "'";
    const int error = startShellCommand(command);
    dup2(savedInput, STDIN_FILENO);
    close(savedInput);
    ASSERT_EQ(error, 0);
    ASSERT_TRUE(waitForFile(file("done")));
    EXPECT_EQ(read("stdin"), "/dev/null\n");
    EXPECT_EQ(wordsOf(read("fds")), (std::vector<std::string>{"0", "1", "2"}));
}

namespace {

// The watch of a started shell tells how it ended within its time, or that it still runs.
TEST(ShellWatch, TellsTheStatusOfAShellThatEndsWithinItsTimeElseThatItRuns) {
    const struct {
        const char* command;
        int status;
    } cases[] = {
        {"exit 0", 0},
        {"no-such-program-of-tarvo-tests 2>/dev/null", ShellNotFoundStatus},
        {"/dev/null 2>/dev/null", ShellNotExecutableStatus},
        {"sleep 2", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ShellWatch watch;
        ASSERT_EQ(startShellCommand(c.command, DefaultShell, watch, 300), 0);
        EXPECT_TRUE(watch.watching());
        std::optional<int> status;
        for (int i = 0; i < 500 && !status; ++i)
            status = watch.poll(10);
        EXPECT_EQ(status, std::optional<int>(c.status));
        EXPECT_FALSE(watch.watching());
    }
}

// A shell that cannot be started at all is the start's error; there is nothing to watch.
TEST(ShellWatch, AShellThatCannotStartLeavesNothingToWatch) {
    ShellWatch watch;
    EXPECT_EQ(startShellCommand("exit 0", "/no/such/shell", watch, 300), ENOENT);
    EXPECT_FALSE(watch.watching());
}

} // namespace
