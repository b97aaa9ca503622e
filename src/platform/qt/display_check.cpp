#include "platform/qt/display_check.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool connectUnix(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return ok;
}

bool connectTcp(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool ok = false;
    for (addrinfo* a = found; a != nullptr && !ok; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd >= 0) {
            ok = connect(fd, a->ai_addr, a->ai_addrlen) == 0;
            close(fd);
        }
    }
    freeaddrinfo(found);
    return ok;
}

bool xServerAnswers(const std::string& display) {
    std::string host;
    int number = 0;
    if (!parseDisplayName(display, host, number))
        return false;
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        return connectUnix(path, false) || connectUnix(path, true);
    }
    return connectTcp(host, 6000 + number);
}

bool waylandSocketExists(const std::string& name) {
    const std::string path =
        name.front() == '/' ? name : environment("XDG_RUNTIME_DIR") + "/" + name;
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}
} // namespace

bool parseDisplayName(const std::string& display, std::string& host, int& number) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos || colon + 1 >= display.size())
        return false;
    host = display.substr(0, colon);
    std::size_t end = colon + 1;
    number = 0;
    while (end < display.size() && display[end] >= '0' && display[end] <= '9' && number < 100000)
        number = number * 10 + (display[end++] - '0');
    return end > colon + 1 && (end == display.size() || display[end] == '.');
}

bool displayReachable(std::string& reason) {
    if (!environment("QT_QPA_PLATFORM").empty())
        return true;
    const std::string wayland = environment("WAYLAND_DISPLAY");
    if (!wayland.empty() && waylandSocketExists(wayland))
        return true;
    const std::string display = environment("DISPLAY");
    if (!display.empty() && xServerAnswers(display))
        return true;
    if (display.empty() && wayland.empty())
        reason = "no display to show windows on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    else
        reason = "cannot reach the display " + (display.empty() ? wayland : display);
    return false;
}
