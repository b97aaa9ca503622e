/*
 * Runs a private X server, on request a window manager, and the tarvo program as child processes,
 * and drives them with command line X tools. The server comes first: the display number it reports
 * goes into the environment of the later children and of each tool call. Children are started in
 * their own process groups and ended through their pids, where -1 means nothing to end. Since the
 * tools only show the state of the moment, the waiting methods ask repeatedly until a condition
 * holds or the time is up.
 */
#include "desktop_session.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// text quoted for the shell: no character of it is interpreted.
std::string quoted(const std::string& text) {
    // Single quotes protect everything but the single quote itself, which closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

void PrintTo(const ScreenRect& r, std::ostream* os) {
    *os << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}

// Nothing is thrown when a start fails; the reason is left in failure. The manager needs the
// display name, so it is tried only after the server answered.
DesktopSession::DesktopSession(bool windowManager) : withManager(windowManager) {
    if (startServer() && windowManager)
        startManager();
}

// Clients end before the server they are connected to.
DesktopSession::~DesktopSession() {
    stop(tarvo);
    stop(manager);
    stop(server);
}

// Returns the child's pid, or -1 when fork fails, which stop ignores. A program that cannot be
// executed still yields a pid; its child then exits with 127.
pid_t DesktopSession::start(const std::vector<std::string>& argv,
                            const std::vector<std::string>& env, int keepFd) {
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // The child: its own process group (ended whole), quiet unless it fails.
    ::setpgid(0, 0);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    if (std::getenv("TARVO_DESKTOP_VERBOSE") == nullptr)
        ::dup2(null, STDOUT_FILENO);
    // Keeps inherited descriptors, such as the reading end of the server's pipe, out of the child.
    // Only keepFd survives into the new program.
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd)
            ::close(fd);
    }
    // putenv keeps the pointer itself, hence the copy. A later assignment of the same name
    // replaces an earlier or inherited one.
    for (const std::string& assignment : env)
        ::putenv(::strdup(assignment.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(errno));
    ::_exit(127);
}

// The whole group gets SIGTERM and the child about 2.5 seconds (50 times 0.05) to exit before
// SIGKILL. The guard matters: with pid 0, kill would signal the tests' own group.
void DesktopSession::stop(pid_t& pid) {
    if (pid <= 0)
        return;
    ::kill(-pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        pause(0.05);
    }
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

bool DesktopSession::startServer() {
    int fds[2];
    if (::pipe(fds) != 0) {
        failure = "no pipe for Xvfb";
        return false;
    }
    // Xvfb picks a free display itself and writes its number to the pipe.
    server = start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x900x24",
                    "-nolisten", "tcp"},
                   {}, fds[1]);
    ::close(fds[1]);
    std::string number;
    // Reading ends at the newline, after 15 seconds of silence, or at end of file if Xvfb dies;
    // the last works only because our copy of the writing end is closed above. "99" and a newline
    // give the display ":99".
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&wait, 1, 15000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (number.empty()) {
        failure = "Xvfb did not start (is the package xvfb installed?)";
        return false;
    }
    displayName = ":" + number;
    return true;
}

bool DesktopSession::startManager() {
    // HOME and the configuration directory lie in the session's own home, so the user's openbox
    // settings have no effect.
    manager = start({"openbox", "--sm-disable"},
                    {"DISPLAY=" + displayName, "HOME=" + home.path().string(),
                     "XDG_CONFIG_HOME=" + home.file("config")});
    // openbox names itself on the root window once it manages the screen.
    for (int i = 0; i < 200; ++i) {
        if (x("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos)
            return true;
        pause(0.05);
    }
    failure = "openbox did not start on " + displayName;
    return false;
}

void DesktopSession::startTarvo(const std::string& settings,
                                const std::vector<std::string>& arguments,
                                const std::vector<std::string>& extra) {
    std::vector<std::string> argv = {std::string(TARVO_BIN_DIR) + "/tarvo", "-i" + settings};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The XDG rules want the runtime directory accessible to its owner alone, and Qt complains
    // otherwise.
    const std::string runtime = home.file("runtime");
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    std::vector<std::string> env = {"DISPLAY=" + displayName, "QT_QPA_PLATFORM=xcb",
                                    "XDG_RUNTIME_DIR=" + runtime, "HOME=" + home.path().string()};
    // Added last, so a caller's assignment wins over the ones above.
    env.insert(env.end(), extra.begin(), extra.end());
    tarvo = start(argv, env);
}

// Notices the exit by reaping the child, which works only once; tarvo then becomes -1 so that stop
// cannot signal a reused pid. An end by signal gives exitStatus -1.
bool DesktopSession::tarvoRunning() {
    if (tarvo <= 0)
        return false;
    int status = 0;
    if (::waitpid(tarvo, &status, WNOHANG) != tarvo)
        return true;
    exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    tarvo = -1;
    return false;
}

// Blocks until the command ends. Errors are dropped, so a failed command usually looks like empty
// output, and the shell interprets the line: free text must pass through quoted first.
std::string DesktopSession::x(const std::string& command) {
    const std::string line = "DISPLAY=" + displayName + " " + command + " 2>/dev/null";
    std::string out;
    if (std::FILE* pipe = ::popen(line.c_str(), "r")) {
        std::array<char, 512> chunk;
        while (std::fgets(chunk.data(), int(chunk.size()), pipe) != nullptr)
            out += chunk.data();
        ::pclose(pipe);
    }
    return out;
}

std::vector<std::string> DesktopSession::windowsTitled(const std::string& title) {
    std::vector<std::string> shown;
    std::istringstream ids(x("xdotool search --onlyvisible --name " + quoted(title)));
    for (std::string id; std::getline(ids, id);) {
        // xdotool takes the name as a pattern that may match part of a title, so the full title is
        // compared here.
        if (!id.empty() && trimmed(x("xdotool getwindowname " + id)) == title)
            shown.push_back(id);
    }
    return shown;
}

// Looks at least once, even with zero seconds. Of several windows with this title it returns the
// last listed, and an empty string when time runs out.
std::string DesktopSession::waitForWindow(const std::string& title, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    do {
        if (std::vector<std::string> shown = windowsTitled(title); !shown.empty())
            return shown.back();
        pause(0.1);
    } while (Clock::now() < end);
    return "";
}

bool DesktopSession::waitUntilGone(const std::string& title, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    do {
        if (windowsTitled(title).empty())
            return true;
        pause(0.1);
    } while (Clock::now() < end);
    return false;
}

// Settled means two equal window trees 0.3 seconds apart; drawing inside a window goes unnoticed.
// Running out of time is not reported.
void DesktopSession::settle(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::string before = x("xwininfo -root -tree");
    while (Clock::now() < end) {
        pause(0.3);
        std::string now = x("xwininfo -root -tree");
        if (now == before)
            return;
        before = now;
    }
}

ScreenRect DesktopSession::placeOf(const std::string& window) {
    ScreenRect r;
    std::istringstream info(x("xwininfo -id " + window));
    for (std::string line; std::getline(info, line);) {
        // atoi skips the blanks after the label, so "Width: 640" gives 640. A label that is not
        // found leaves the field as it was.
        auto value = [&line](const char* label, int& into) {
            if (const auto at = line.find(label); at != std::string::npos)
                into = std::atoi(line.c_str() + at + std::strlen(label));
        };
        value("Absolute upper-left X:", r.x);
        value("Absolute upper-left Y:", r.y);
        value("Width:", r.width);
        value("Height:", r.height);
    }
    return r;
}

// Returns xprop's whole output, name included, or an empty string if the window lacks the
// property.
std::string DesktopSession::property(const std::string& window, const std::string& name) {
    const std::string out = trimmed(x("xprop -id " + window + " " + name));
    return out.find("not found") != std::string::npos ||
                   out.find("no such atom") != std::string::npos
               ? ""
               : out;
}

bool DesktopSession::isShown(const std::string& window) {
    return x("xwininfo -id " + window).find("IsViewable") != std::string::npos;
}

void DesktopSession::key(const std::string& keys) {
    x("xdotool key --delay 80 " + keys);
}

// The server keeps the key down between the two commands, so the keyup must follow.
void DesktopSession::holdKey(const std::string& key, double seconds) {
    x("xdotool keydown " + key);
    pause(seconds);
    x("xdotool keyup " + key);
}

void DesktopSession::type(const std::string& text) {
    x("xdotool type --delay 60 " + quoted(text));
}

void DesktopSession::screenshot(const std::string& path) {
    x("import -window root " + quoted(path));
}
