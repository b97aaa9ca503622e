// Watches a tree with inotify the way a music library daemon does: a file changed (IN_MODIFY)
// or a file opened for writing closed (IN_CLOSE_WRITE, also when nothing was written) counts
// as a write, which makes such a daemon read the file again; a file opened for reading closed
// (IN_CLOSE_NOWRITE) as a read, which shows that the watch sees the files.
#pragma once

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

class WriteWatch {
public:
    // Watches directory and every directory below it (as they are now).
    explicit WriteWatch(const std::filesystem::path& directory)
        : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watch(directory);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
            if (entry.is_directory() && !entry.is_symlink())
                watch(entry.path());
    }
    ~WriteWatch() {
        if (fd >= 0)
            close(fd);
    }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    // False when inotify could not be set up here.
    bool ready() const { return fd >= 0 && watches > 0; }

    // What the events since the last call say: the names written, and the number of reads.
    struct Seen {
        std::set<std::string> written;
        int reads = 0;
    };
    Seen take() {
        Seen seen;
        alignas(inotify_event) char buffer[16 * 1024];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & (IN_MODIFY | IN_CLOSE_WRITE))
                    seen.written.insert(event->len > 0 ? event->name : "");
                if (event->mask & IN_CLOSE_NOWRITE)
                    ++seen.reads;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return seen;
    }

private:
    void watch(const std::filesystem::path& directory) {
        if (fd >= 0 && inotify_add_watch(fd, directory.c_str(),
                                         IN_MODIFY | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) >= 0)
            ++watches;
    }
    int fd;
    int watches = 0;
};
