#include "platform/dos/tree_walk.h"

#include "platform/dos/name_pattern.h"
#include "platform/work/work_pool.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Identity of a directory, so that a link back into the walk is not followed again.
using DirectoryId = std::pair<dev_t, ino_t>;

// Bytes of directory entries read per call; most directories come in one call.
constexpr std::size_t EntryBufferSize = 32 * 1024;

// Directories read ahead of the walk, at most: enough to keep a pool's workers busy on a slow
// share, few enough that a large tree is not held in memory whole.
constexpr int MaxReadAhead = 256;

// How often a walk that waits for a directory asks its visitor whether to go on.
constexpr std::chrono::milliseconds PollInterval(50);

// An open directory, closed when it goes.
class OpenDirectory {
public:
    explicit OpenDirectory(const std::string& path)
        : fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenDirectory() {
        if (fd >= 0)
            close(fd);
    }
    OpenDirectory(const OpenDirectory&) = delete;
    OpenDirectory& operator=(const OpenDirectory&) = delete;
    int fd;
};

enum class EntryKind { directory, file, notRegular, unreadable, passedOver };

struct Entry {
    EntryKind kind;
    int error; // unreadable: the errno of the status query
};

// What an entry is from its status, following links: a link or an entry whose type the file
// system does not tell. Vanished entries and dangling links are passed over.
Entry kindFromStatus(int directory, const char* name, const char* pattern) {
    struct stat status;
    if (fstatat(directory, name, &status, 0) != 0)
        return {errno == ENOENT ? EntryKind::passedOver : EntryKind::unreadable, errno};
    if (S_ISDIR(status.st_mode))
        return {EntryKind::directory, 0};
    if (!matchesPattern(pattern, name))
        return {EntryKind::passedOver, 0};
    return {S_ISREG(status.st_mode) ? EntryKind::file : EntryKind::notRegular, 0};
}

// What an entry of an open directory is. The type its directory entry carries tells
// directories, regular files and the other kinds (FIFOs, sockets, devices) apart without a
// status query; only links and entries of unknown type are looked at. Hidden entries and
// other names than pattern's are passed over; a matching entry that is not a regular file is
// told apart, and so is one whose status cannot be read.
Entry kindOf(int directory, const char* name, unsigned char type, const char* pattern) {
    if (name[0] == '.')
        return {EntryKind::passedOver, 0};
    if (type == DT_LNK || type == DT_UNKNOWN)
        return kindFromStatus(directory, name, pattern);
    if (type == DT_DIR)
        return {EntryKind::directory, 0};
    if (!matchesPattern(pattern, name))
        return {EntryKind::passedOver, 0};
    return {type == DT_REG ? EntryKind::file : EntryKind::notRegular, 0};
}

// Whether the entries of the open directory can be looked at (its search permission): the
// directory may be listed without it, but then nothing in it can be opened.
bool isSearchable(int directory) {
    return faccessat(directory, ".", X_OK, AT_EACCESS) == 0;
}

// One directory of the walk and what reading it found. The read (on a worker, or on the
// walk's thread) writes it; the walk reads it once the read has ended.
struct Directory {
    Directory(std::string path, const Directory* parent, std::uint32_t place)
        : path(std::move(path)), parent(parent), place(place) {
        prefix = this->path.empty() || this->path.back() != '/' ? this->path + "/" : this->path;
    }

    struct Name {
        std::uint32_t offset;
        std::uint32_t length;
        EntryKind kind;      // directory, file or notRegular
        std::uint32_t child; // a directory: its place in children
    };
    // What could not be read: an entry's status, or the directory itself (entry false).
    struct Failure {
        bool entry;
        std::string path;
        int error;
    };

    std::string_view nameOf(const Name& name) const {
        return std::string_view(names).substr(name.offset, name.length);
    }
    // Its place in the order asListed tells failures in: the places from the start down.
    std::vector<std::uint32_t> key() const {
        std::vector<std::uint32_t> places;
        for (const Directory* d = this; d->parent != nullptr; d = d->parent)
            places.push_back(1 + d->place);
        std::reverse(places.begin(), places.end());
        return places;
    }

    std::string path;
    std::string prefix;      // path with one "/" after it, for the paths below
    const Directory* parent; // where it was found; nullptr for the start
    std::uint32_t place;     // its place among the parent's subdirectories as listed

    bool opened = false;           // else openError tells why not
    int openError = 0;             // errno of the open or the status query
    bool inCycle = false;          // it is one of the directories above it: not walked again
    DirectoryId id{};              // once opened
    std::string names;             // the names of entries, one after another
    std::vector<Name> entries;     // subdirectories and matching entries, as the walk tells them
    std::vector<Failure> failures; // in the order found
    std::vector<std::unique_ptr<Directory>> children; // its subdirectories, as listed
    std::vector<std::uint32_t> childOrder;            // children as the walk enters them
    TaskSet::Handle read;                             // its read, once submitted
    bool submitted = false; // its read is queued (read), or done by the walk itself
    std::size_t listed = 0; // entries its read went through
};

// Sorts one entry into found; false when the directory turned out not to be searchable
// (told once; nothing of it is listed).
bool take(Directory& found, int fd, const dirent64& entry, const char* pattern,
          bool& searchChecked) {
    ++found.listed;
    const char* name = entry.d_name;
    if (name[0] == '.')
        return true;
    if (!searchChecked) {
        if (!isSearchable(fd)) {
            found.failures.push_back({false, found.path, EACCES});
            return false;
        }
        searchChecked = true;
    }
    Entry kind = kindOf(fd, name, entry.d_type, pattern);
    if (kind.kind == EntryKind::unreadable) {
        found.failures.push_back({true, found.prefix + name, kind.error});
    } else if (kind.kind != EntryKind::passedOver) {
        std::string_view text(name);
        found.entries.push_back(
            {std::uint32_t(found.names.size()), std::uint32_t(text.size()), kind.kind, 0});
        found.names.append(text);
    }
    return true;
}

// Reads the entries of the open directory into found, with the failures on the way.
void list(Directory& found, int fd, const char* pattern) {
    thread_local std::unique_ptr<char[]> buffer(new char[EntryBufferSize]);
    bool searchChecked = false;
    for (;;) {
        ssize_t size = getdents64(fd, buffer.get(), EntryBufferSize);
        if (size < 0 && errno == EINTR)
            continue;
        if (size < 0)
            found.failures.push_back({false, found.path, errno});
        if (size <= 0)
            return;
        for (ssize_t at = 0; at < size;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.get() + at);
            if (!take(found, fd, *entry, pattern, searchChecked)) {
                found.names.clear();
                found.entries.clear();
                return;
            }
            at += entry->d_reclen;
        }
    }
}

// byPath: the entries in the order their paths sort, a subdirectory standing for the paths
// below it ("name/..."): names compared byte by byte as unsigned, a subdirectory's with a "/"
// after it.
void sortByPath(Directory& found) {
    auto before = [&found](const Directory::Name& a, const Directory::Name& b) {
        std::string_view x = found.nameOf(a), y = found.nameOf(b);
        std::size_t common = std::min(x.size(), y.size());
        if (int order = x.substr(0, common).compare(y.substr(0, common)); order != 0)
            return order < 0;
        // One name begins the other: what follows the shorter one decides, its "/" or its end.
        auto next = [](std::string_view name, const Directory::Name& of, std::size_t at) {
            if (at < name.size())
                return int(static_cast<unsigned char>(name[at]));
            return of.kind == EntryKind::directory && at == name.size() ? int('/') : -1;
        };
        std::size_t at = common;
        for (; at <= std::max(x.size(), y.size()); ++at) {
            int p = next(x, a, at), q = next(y, b, at);
            if (p != q)
                return p < q;
        }
        return false;
    };
    std::stable_sort(found.entries.begin(), found.entries.end(), before);
}

// asListed: the subdirectories first, then the files, each in the order listed.
void subdirectoriesFirst(Directory& found) {
    std::stable_partition(
        found.entries.begin(), found.entries.end(),
        [](const Directory::Name& name) { return name.kind == EntryKind::directory; });
}

// Opens and reads a directory: its identity, whether it is one of the directories above it,
// its entries in the order the walk tells them, and a Directory for each subdirectory.
void readDirectory(Directory& found, const char* pattern, WalkOrder order) {
    OpenDirectory open(found.path);
    struct stat status;
    if (open.fd < 0 || fstat(open.fd, &status) != 0) {
        found.openError = errno;
        return;
    }
    found.opened = true;
    found.id = {status.st_dev, status.st_ino};
    for (const Directory* above = found.parent; above != nullptr; above = above->parent) {
        if (above->id == found.id) {
            found.inCycle = true;
            return;
        }
    }
    list(found, open.fd, pattern);
    // The places of the subdirectories are those of the listing.
    for (Directory::Name& name : found.entries) {
        if (name.kind != EntryKind::directory)
            continue;
        name.child = std::uint32_t(found.children.size());
        found.children.push_back(std::make_unique<Directory>(
            found.prefix + std::string(found.nameOf(name)), &found, name.child));
    }
    if (order == WalkOrder::byPath)
        sortByPath(found);
    else
        subdirectoriesFirst(found);
    for (const Directory::Name& name : found.entries) {
        if (name.kind == EntryKind::directory)
            found.childOrder.push_back(name.child);
    }
}

class TreeWalk {
public:
    TreeWalk(const char* pattern, TreeVisitor& visitor, WorkPool& pool, WalkOrder order)
        : pattern(pattern), visitor(visitor), order(order), tasks(pool) {}

    void walk(const std::string& start) {
        root = std::make_unique<Directory>(start, nullptr, 0);
        visit(*root);
        if (!stopped)
            tellFailures();
    }

private:
    struct Recorded {
        std::vector<std::uint32_t> key;
        Directory::Failure failure;
    };

    void submit(Directory& directory);
    void timedRead(Directory& directory);
    void readAhead(const Directory& directory);
    bool worthThreads() const {
        return tasks.hasWorkers() && (tasks.spread() == Spread::always || pace.worthThreads());
    }
    bool ready(Directory& directory);
    void visit(Directory& directory);
    void failed(const Directory& directory, const Directory::Failure& failure, std::uint32_t seq);
    void tellFailures();

    const char* pattern;
    TreeVisitor& visitor;
    WalkOrder order;
    std::unique_ptr<Directory> root;
    std::vector<Recorded> recorded; // byPath: the failures, told at the end
    std::atomic<int> ahead{0};      // directories submitted and not yet walked
    WorkPace pace;                  // how long a directory takes to read
    bool stopped = false;
    std::string path; // the path last formed for the visitor
    // Declared last, so that it goes first: its end waits for the reads in flight.
    TaskSet tasks;
};

// Queues the read of directory; once read, its subdirectories are queued too while the walk
// is not too far behind.
void TreeWalk::submit(Directory& directory) {
    directory.submitted = true;
    ++ahead;
    Directory* target = &directory;
    directory.read = tasks.submit(
        [this, target] {
            timedRead(*target);
            readAhead(*target);
        },
        Urgency::urgent);
}

// Reads directory, counting into pace the time it waited: what it took beyond about a
// microsecond an entry, the work of a directory in the page cache (a large one takes long
// without waiting for anything).
void TreeWalk::timedRead(Directory& directory) {
    auto start = std::chrono::steady_clock::now();
    readDirectory(directory, pattern, order);
    auto took = std::chrono::steady_clock::now() - start;
    auto work = std::chrono::microseconds(directory.listed);
    pace.add(took > work ? took - work : std::chrono::nanoseconds(0));
}

// Reading ahead pays while directories are slow to read (a disk, a network share); those in
// the page cache are read faster by the walk itself.
void TreeWalk::readAhead(const Directory& directory) {
    if (!worthThreads())
        return;
    for (std::uint32_t c : directory.childOrder) {
        if (ahead.load() >= MaxReadAhead)
            return;
        Directory& child = *directory.children[c];
        if (!child.submitted)
            submit(child);
    }
}

// Waits for the read of directory (doing it here when no worker has begun it); false when the
// walk is to end.
bool TreeWalk::ready(Directory& directory) {
    if (!visitor.goOn()) {
        stopped = true;
        tasks.cancel();
        return false;
    }
    if (!directory.submitted && !worthThreads()) {
        directory.submitted = true;
        timedRead(directory);
        readAhead(directory);
        return true;
    }
    if (!directory.submitted)
        submit(directory);
    while (!tasks.take(directory.read, PollInterval)) {
        if (!visitor.goOn()) {
            stopped = true;
            tasks.cancel();
            return false;
        }
    }
    --ahead;
    return directory.read.ran();
}

void TreeWalk::failed(const Directory& directory, const Directory::Failure& failure,
                      std::uint32_t seq) {
    if (order == WalkOrder::byPath) {
        std::vector<std::uint32_t> key = directory.key();
        key.push_back(0); // before the subdirectories' failures
        key.push_back(seq);
        recorded.push_back({std::move(key), failure});
    } else if (failure.entry) {
        visitor.unreadableEntry(failure.path, failure.error);
    } else {
        visitor.unreadableDirectory(failure.path, failure.error);
    }
}

void TreeWalk::visit(Directory& directory) {
    if (!ready(directory))
        return;
    if (!directory.opened) {
        failed(directory, {false, directory.path, directory.openError}, 0);
        return;
    }
    if (directory.inCycle || !visitor.enterDirectory(directory.path))
        return;
    for (std::uint32_t seq = 0; seq < directory.failures.size(); ++seq)
        failed(directory, directory.failures[seq], seq);
    std::size_t child = 0; // the place in childOrder of the next subdirectory entered
    for (const Directory::Name& name : directory.entries) {
        if (name.kind == EntryKind::directory) {
            // This subdirectory and those after it are wanted next: read them meanwhile.
            for (std::size_t next = child; worthThreads() && next < directory.childOrder.size();
                 ++next) {
                Directory& later = *directory.children[directory.childOrder[next]];
                if (ahead.load() >= MaxReadAhead && next > child)
                    break;
                if (!later.submitted)
                    submit(later);
            }
            ++child;
            visit(*directory.children[name.child]);
            if (stopped)
                return;
            continue;
        }
        path.assign(directory.prefix);
        path.append(directory.nameOf(name));
        if (name.kind == EntryKind::file)
            visitor.file(path);
        else
            visitor.notRegularFile(path);
    }
    // What was told is not needed again.
    directory.names = std::string();
    directory.entries = std::vector<Directory::Name>();
}

void TreeWalk::tellFailures() {
    std::stable_sort(recorded.begin(), recorded.end(),
                     [](const Recorded& a, const Recorded& b) { return a.key < b.key; });
    for (const Recorded& r : recorded) {
        if (r.failure.entry)
            visitor.unreadableEntry(r.failure.path, r.failure.error);
        else
            visitor.unreadableDirectory(r.failure.path, r.failure.error);
    }
}

} // namespace

bool TreeVisitor::enterDirectory(const std::string&) {
    return true;
}

void TreeVisitor::unreadableDirectory(const std::string&, int) {}

void TreeVisitor::notRegularFile(const std::string&) {}

void TreeVisitor::unreadableEntry(const std::string&, int) {}

bool TreeVisitor::goOn() {
    return true;
}

void walkTree(const std::string& start, const char* pattern, TreeVisitor& visitor, WorkPool* pool,
              WalkOrder order) {
    if (pool != nullptr) {
        TreeWalk(pattern, visitor, *pool, order).walk(start);
        return;
    }
    WorkPool here(0); // every directory read as the walk reaches it
    TreeWalk(pattern, visitor, here, order).walk(start);
}
