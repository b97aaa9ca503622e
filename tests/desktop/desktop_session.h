// The real program on a real X server: a virtual screen (Xvfb) of its own, optionally a window
// manager (openbox) on it, Tarvo started there as a person starts it, and the X tools a test
// reads and drives it with (xdotool, xprop, xwininfo). Everything started is ended again.
#pragma once

#include "support/temp_dir.h"

#include <optional>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <vector>

// A window's place on the screen: its inside (what the program draws), without the window
// manager's frame.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};
void PrintTo(const ScreenRect& r, std::ostream* os);

class DesktopSession {
public:
    // Starts the X server (1280 x 900) and, when asked, openbox on it; check ready().
    explicit DesktopSession(bool windowManager);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Empty when the screen (and the window manager) came up, else why not.
    const std::string& problem() const { return failure; }
    bool hasWindowManager() const { return withManager; }
    const std::string& display() const { return displayName; }

    // Starts tarvo with its settings in `settings` (-iDIR) and the arguments; extra holds
    // environment assignments ("LANG=C"). The program is ended when the session ends.
    void startTarvo(const std::string& settings, const std::vector<std::string>& arguments = {},
                    const std::vector<std::string>& extra = {});
    // Ends tarvo (as a logout would) if it still runs.
    void stopTarvo() { stop(tarvo); }
    // Whether tarvo still runs; its exit status once it ended by itself.
    bool tarvoRunning();
    std::optional<int> tarvoStatus() const { return exitStatus; }

    // The shown (mapped) top-level windows whose title is exactly `title`, newest last.
    std::vector<std::string> windowsTitled(const std::string& title);
    // Waits up to `seconds` for a shown window of that title; its id, or "".
    std::string waitForWindow(const std::string& title, double seconds = 15);
    // Waits up to `seconds` until no window of that title is shown.
    bool waitUntilGone(const std::string& title, double seconds = 10);
    // Lets the program settle: waits until the screen stops changing (at most `seconds`).
    void settle(double seconds = 3);

    ScreenRect placeOf(const std::string& window);
    // The window system's property of a window as xprop prints it ("" when it has none).
    std::string property(const std::string& window, const std::string& name);
    bool isShown(const std::string& window);

    // Keys as xdotool names them ("Return", "alt+f", "ctrl+l"), to the focused window.
    void key(const std::string& keys);
    // One key held down for `seconds` (long enough, the keyboard repeats it).
    void holdKey(const std::string& key, double seconds);
    void type(const std::string& text);
    // Saves the whole screen as a PNG.
    void screenshot(const std::string& path);
    // Runs an X tool on this screen; its standard output.
    std::string x(const std::string& command);

private:
    pid_t start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                int keepFd = -1);
    void stop(pid_t& pid);
    bool startServer();
    bool startManager();

    bool withManager;
    std::string failure;
    std::string displayName;
    TempDir home;
    pid_t server = -1, manager = -1, tarvo = -1;
    std::optional<int> exitStatus;
};
