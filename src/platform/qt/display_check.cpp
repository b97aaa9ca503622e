/*
 * Tests whether a display answers by connecting to its socket and closing the connection at once,
 * without exchanging any data. displayReachable chooses the candidates from the environment, and
 * x11Reachable and waylandReachable turn each name into a Unix socket or a TCP port. One
 * successful connection is enough, and X11 is tried before Wayland.
 */
#include "platform/qt/display_check.h"

#include "platform/decimal_text.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int X11BasePort = 6000;
constexpr int ConnectTimeoutMs = 3000;
// Largest X display number taken; a larger one names no server that could be reached.
constexpr std::uint32_t MaxDisplayNumber = 65535 - X11BasePort;

// An empty variable counts as unset, so callers need to test only for null.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// Connects to a local socket; abstract names start with '@'.
bool connectLocal(const std::string& name) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // A name that exactly fills sun_path is refused too, which leaves room for the zero byte that
    // ends a path.
    if (name.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.data(), name.size());
    socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + name.size());
    // An abstract name has a zero byte in place of the '@', and its length stops at its last
    // character because further zeros would count as part of the name. The length of a path
    // includes its terminating zero.
    if (name[0] == '@')
        address.sun_path[0] = '\0';
    else
        length += 1;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
    ::close(fd);
    return ok;
}

// Connects to host:port over TCP, waiting at most ConnectTimeoutMs.
bool connectTcp(const std::string& host, int port) {
    addrinfo hints = {};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool ok = false;
    for (addrinfo* a = found; a != nullptr && !ok; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            ok = true;
        } else if (errno == EINPROGRESS) {
            // The non-blocking connect is still under way. The socket becomes writable when the
            // attempt ends either way, so SO_ERROR must be read to tell success (0) from failure.
            pollfd wait = {fd, POLLOUT, 0};
            int error = 0;
            socklen_t size = sizeof error;
            ok = ::poll(&wait, 1, ConnectTimeoutMs) == 1 &&
                 ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return ok;
}

bool x11Reachable(const std::string& display) {
    std::string host;
    int number = 0;
    if (!parseDisplayName(display, host, number))
        return false;
    if (host.empty() || host == "unix") {
        // ":1" tries the abstract name "@/tmp/.X11-unix/X1" first, then the same path in the file
        // system.
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        return connectLocal("@" + socket) || connectLocal(socket);
    }
    if (host[0] == '/') // a socket path, as launchd-style names give
        return connectLocal(display);
    return connectTcp(host, X11BasePort + number);
}

bool waylandReachable(const std::string& display) {
    if (display[0] == '/')
        return connectLocal(display);
    const char* runtime = environment("XDG_RUNTIME_DIR");
    return runtime != nullptr && connectLocal(std::string(runtime) + "/" + display);
}

} // namespace

// The last colon separates the host, and the dot is searched only after it, so dots in a host name
// do no harm: "localhost:10.0" gives "localhost" and 10, which connectTcp reaches on port 6010. On
// failure host and number are left unchanged.
bool parseDisplayName(const std::string& display, std::string& host, int& number) {
    std::size_t colon = display.rfind(':');
    if (colon == std::string::npos)
        return false;
    std::size_t dot = display.find('.', colon + 1);
    std::size_t end = dot == std::string::npos ? display.size() : dot;
    std::optional<std::uint32_t> parsed =
        parseDigits(std::string_view(display).substr(colon + 1, end - colon - 1), MaxDisplayNumber);
    if (!parsed)
        return false;
    host = display.substr(0, colon);
    number = int(*parsed);
    return true;
}

bool displayReachable(const std::string& program, std::string& reason) {
    const char* platform = environment("QT_QPA_PLATFORM");
    std::string wanted = platform != nullptr ? platform : "";
    // Only the start is compared, so a value such as "wayland-egl" counts as wayland. An unset
    // variable leaves both kinds open.
    bool anyX = wanted.empty() || wanted.rfind("xcb", 0) == 0;
    bool anyWayland = wanted.empty() || wanted.rfind("wayland", 0) == 0;
    if (!anyX && !anyWayland)
        return true;
    const char* x11 = anyX ? environment("DISPLAY") : nullptr;
    const char* wayland = anyWayland ? environment("WAYLAND_DISPLAY") : nullptr;
    if (x11 == nullptr && wayland == nullptr) {
        reason = "no display to show windows on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                 "start " +
                 program + " on a desktop";
        return false;
    }
    if ((x11 != nullptr && x11Reachable(x11)) || (wayland != nullptr && waylandReachable(wayland)))
        return true;
    // When both displays were tried, the message names the X11 one.
    reason = std::string("cannot connect to the display ") + (x11 != nullptr ? x11 : wayland) +
             "; start " + program + " on a desktop or set DISPLAY";
    return false;
}
