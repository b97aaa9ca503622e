// The test for a reachable display that the screen driver makes before Qt starts.
#include "platform/qt/display_check.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets the display variables for one case and puts the old values back afterwards.
class DisplayEnvironment : public ::testing::Test {
protected:
    // Each test starts with none of these variables set, so the desktop it runs on cannot change
    // the result.
    void SetUp() override {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv(), which may make getenv()'s pointer invalid.
            // "\x01" stands for a variable that was not set, to tell it from one set to an empty
            // text.
            saved.emplace_back(value != nullptr ? value : "\x01");
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        // saved and Names run in parallel: the entry at i belongs to the name at i.
        for (std::size_t i = 0; i < saved.size(); ++i) {
            if (saved[i] == "\x01")
                ::unsetenv(Names[i]);
            else
                ::setenv(Names[i], saved[i].c_str(), 1);
        }
        if (listener >= 0)
            ::close(listener);
        // The error code overload does not throw when there is no socket file, as in tests that
        // never call listen().
        std::error_code ec;
        fs::remove(socketPath, ec);
    }
    // A listening local socket, as a display server has.
    std::string listen() {
        socketPath =
            (fs::temp_directory_path() / ("tarvo-display-" + std::to_string(::getpid()))).string();
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // Copies one byte less than the field holds; the address was zeroed, so the path stays
        // terminated.
        socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Nobody accepts: the system completes a connection to a listening local socket by itself,
        // which is enough for a check that only connects.
        EXPECT_EQ(::listen(listener, 1), 0);
        // An absolute path, so WAYLAND_DISPLAY works with XDG_RUNTIME_DIR unset, as SetUp() leaves
        // it.
        return socketPath;
    }
    static constexpr const char* Names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                            "XDG_RUNTIME_DIR"};
    std::vector<std::string> saved;
    std::string socketPath;
    int listener = -1;
};

TEST_F(DisplayEnvironment, AnXDisplayWithoutServerIsRefusedInOneLine) {
    ::setenv("DISPLAY", ":97", 1);
    std::string error;
    EXPECT_FALSE(displayReachable("tarvo", error));
    // The whole message is compared; the name "tarvo" in it comes from the first argument.
    EXPECT_EQ(error, "cannot connect to the display :97; start tarvo on a desktop or set DISPLAY");
}

TEST_F(DisplayEnvironment, AListeningWaylandSocketIsReachable) {
    ::setenv("WAYLAND_DISPLAY", listen().c_str(), 1);
    std::string error;
    EXPECT_TRUE(displayReachable("tarvo", error)) << error;
}

// Qt aborts with a core dump when no display is set at all, so this is refused here too.
TEST_F(DisplayEnvironment, NoDisplaySetIsRefusedInOneLine) {
    std::string error;
    EXPECT_FALSE(displayReachable("tarvo", error));
    EXPECT_EQ(error, "no display to show windows on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "start tarvo on a desktop");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Naming the X platform does not help while DISPLAY is unset.
    EXPECT_FALSE(displayReachable("tarvo", error));
}

TEST_F(DisplayEnvironment, OtherPlatformsAreLeftToTheDriver) {
    std::string error;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EXPECT_TRUE(displayReachable("tarvo", error));
    ::setenv("DISPLAY", ":97", 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A platform without a display passes even if DISPLAY names a server that is not there; with
    // xcb the same DISPLAY is refused.
    EXPECT_TRUE(displayReachable("tarvo", error));
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    EXPECT_FALSE(displayReachable("tarvo", error));
}

// A display name and what it is parsed into; host and number count only in valid rows.
struct DisplayRow {
    const char* value;
    bool valid;
    const char* host;
    int number;
};
// A screen number behind the dot is accepted and dropped: "example.org:3.1" gives example.org and
// 3. An IPv6 host keeps its brackets. Without a colon, without digits or with other characters
// behind them, the name is refused.
const DisplayRow DisplayRows[] = {
    {":0", true, "", 0},           {":1.0", true, "", 1},
    {"unix:12", true, "unix", 12}, {"example.org:3.1", true, "example.org", 3},
    {"[::1]:2", true, "[::1]", 2}, {"", false, "", 0},
    {":", false, "", 0},           {"host", false, "", 0},
    {":x", false, "", 0},          {":1x", false, "", 0},
};

TEST(DisplayCheck, DisplayNamesGiveHostAndNumber) {
    for (const DisplayRow& row : DisplayRows) {
        SCOPED_TRACE(row.value);
        std::string host;
        // No row expects -1, so a number left unset would be noticed.
        int number = -1;
        ASSERT_EQ(parseDisplayName(row.value, host, number), row.valid);
        if (row.valid) {
            EXPECT_EQ(host, row.host);
            EXPECT_EQ(number, row.number);
        }
    }
}

// Qt would end the program on a display that does not answer; the check reports it instead.
TEST(DisplayCheck, AnXServerThatDoesNotAnswerIsReportedByName) {
    // "set" keeps a variable that was empty apart from one that was missing, so that each is put
    // back as it was.
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved;
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? value : "", value != nullptr});
        unsetenv(name);
    }
    std::string reason;
    EXPECT_FALSE(displayReachable("tarvo", reason));
    EXPECT_NE(reason.find("DISPLAY"), std::string::npos) << reason;
    // A display number without a server; the reason must name it, so that the person sees which
    // setting is meant.
    setenv("DISPLAY", ":99998", 1);
    EXPECT_FALSE(displayReachable("tarvo", reason));
    EXPECT_NE(reason.find(":99998"), std::string::npos) << reason;
    // DISPLAY still names the missing server here, so it is the platform alone that lets the check
    // pass.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EXPECT_TRUE(displayReachable("tarvo", reason));
    // The checks above are EXPECT, not ASSERT, so a failed one still gets here and the variables
    // are restored for later tests.
    for (const Saved& s : saved) {
        if (s.set)
            setenv(s.name, s.value.c_str(), 1);
        else
            unsetenv(s.name);
    }
}
} // namespace
