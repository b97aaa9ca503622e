#include "platform/dos/tree_walk.h"

#include "platform/dos/name_pattern.h"

#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Identity of a directory, so that a link back into the walk is not followed again.
using DirectoryId = std::pair<dev_t, ino_t>;

// Bytes of directory entries read per call; most directories come in one call.
constexpr std::size_t EntryBufferSize = 32 * 1024;

// An open directory, closed when it goes.
class OpenDirectory {
public:
    explicit OpenDirectory(const std::string& path)
        : fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenDirectory() { close(); }
    OpenDirectory(const OpenDirectory&) = delete;
    OpenDirectory& operator=(const OpenDirectory&) = delete;
    void close() {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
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

// What one pass over a directory found: the names of its subdirectories, and of its matching
// entries with whether each is a regular file, all in one block of names.
struct Listing {
    struct Name {
        std::uint32_t offset;
        std::uint32_t length;
        bool regular;
    };
    std::string names;
    std::vector<Name> subdirectories;
    std::vector<Name> files;
    void add(std::vector<Name>& to, std::string_view name, bool regular) {
        to.push_back({std::uint32_t(names.size()), std::uint32_t(name.size()), regular});
        names.append(name);
    }
    std::string_view nameOf(const Name& name) const {
        return std::string_view(names).substr(name.offset, name.length);
    }
};

class TreeWalk {
public:
    TreeWalk(const char* pattern, TreeVisitor& visitor)
        : pattern(pattern), visitor(visitor), entries(new char[EntryBufferSize]) {}
    void walk(const std::string& directory);

private:
    bool beingWalked(const DirectoryId& id) const;
    Listing list(int fd, const std::string& directory, const std::string& prefix);
    bool take(int fd, const dirent64& entry, const std::string& directory,
              const std::string& prefix, Listing& found);
    const std::string& pathOf(const std::string& prefix, std::string_view name);

    const char* pattern;
    TreeVisitor& visitor;
    std::vector<DirectoryId> walking; // the directories from the start down
    std::unique_ptr<char[]> entries;  // what one read of a directory gives
    std::string path;                 // the path last formed for the visitor
    bool searchChecked = false;       // the directory being listed was found searchable
};

bool TreeWalk::beingWalked(const DirectoryId& id) const {
    for (const DirectoryId& open : walking)
        if (open == id)
            return true;
    return false;
}

// prefix + name in a buffer kept for the walk, so that telling a file allocates nothing.
const std::string& TreeWalk::pathOf(const std::string& prefix, std::string_view name) {
    path.assign(prefix);
    path.append(name);
    return path;
}

// Sorts one entry into found, telling what cannot be looked at. False when the directory
// turned out not to be searchable (told once; nothing of it is listed).
bool TreeWalk::take(int fd, const dirent64& entry, const std::string& directory,
                    const std::string& prefix, Listing& found) {
    const char* name = entry.d_name;
    if (name[0] == '.')
        return true;
    if (!searchChecked) {
        if (!isSearchable(fd)) {
            visitor.unreadableDirectory(directory, EACCES);
            return false;
        }
        searchChecked = true;
    }
    Entry kind = kindOf(fd, name, entry.d_type, pattern);
    if (kind.kind == EntryKind::unreadable)
        visitor.unreadableEntry(pathOf(prefix, name), kind.error);
    else if (kind.kind == EntryKind::directory)
        found.add(found.subdirectories, name, false);
    else if (kind.kind != EntryKind::passedOver)
        found.add(found.files, name, kind.kind == EntryKind::file);
    return true;
}

// Reads the entries of the open directory, telling the failures on the way.
Listing TreeWalk::list(int fd, const std::string& directory, const std::string& prefix) {
    Listing found;
    searchChecked = false;
    for (;;) {
        ssize_t size = getdents64(fd, entries.get(), EntryBufferSize);
        if (size < 0 && errno == EINTR)
            continue;
        if (size < 0)
            visitor.unreadableDirectory(directory, errno);
        if (size <= 0)
            return found;
        for (ssize_t at = 0; at < size;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries.get() + at);
            if (!take(fd, *entry, directory, prefix, found))
                return {};
            at += entry->d_reclen;
        }
    }
}

void TreeWalk::walk(const std::string& directory) {
    OpenDirectory open(directory);
    struct stat status;
    if (open.fd < 0 || fstat(open.fd, &status) != 0) {
        visitor.unreadableDirectory(directory, errno);
        return;
    }
    DirectoryId id{status.st_dev, status.st_ino};
    if (beingWalked(id) || !visitor.enterDirectory(directory))
        return;
    std::string prefix = directory.empty() || directory.back() != '/' ? directory + "/" : directory;
    // One pass over the directory; it is closed before the walk goes down, so the depth of a
    // tree costs no open directories.
    Listing found = list(open.fd, directory, prefix);
    open.close();
    walking.push_back(id);
    for (const Listing::Name& name : found.subdirectories)
        walk(prefix + std::string(found.nameOf(name)));
    walking.pop_back();
    for (const Listing::Name& name : found.files) {
        if (name.regular)
            visitor.file(pathOf(prefix, found.nameOf(name)));
        else
            visitor.notRegularFile(pathOf(prefix, found.nameOf(name)));
    }
}

} // namespace

bool TreeVisitor::enterDirectory(const std::string&) {
    return true;
}

void TreeVisitor::unreadableDirectory(const std::string&, int) {}

void TreeVisitor::notRegularFile(const std::string&) {}

void TreeVisitor::unreadableEntry(const std::string&, int) {}

void walkTree(const std::string& start, const char* pattern, TreeVisitor& visitor) {
    TreeWalk(pattern, visitor).walk(start);
}
