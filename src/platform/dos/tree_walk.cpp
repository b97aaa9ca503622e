#include "platform/dos/tree_walk.h"

#include "platform/dos/name_pattern.h"

#include <cerrno>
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

struct CloseDirectory {
    void operator()(DIR* directory) const { closedir(directory); }
};
using DirectoryStream = std::unique_ptr<DIR, CloseDirectory>;

enum class EntryKind { directory, file, notRegular, unreadable, passedOver };

struct Entry {
    EntryKind kind;
    int error; // unreadable: the errno of the status query
};

// What an entry of an open directory is, following links. Hidden entries, vanished entries
// and dangling links are passed over, and so are other names than pattern's; a matching entry
// that is not a regular file is told apart, and so is one whose status cannot be read.
Entry kindOf(DIR* directory, const char* name, const char* pattern) {
    if (name[0] == '.')
        return {EntryKind::passedOver, 0};
    struct stat status;
    if (fstatat(dirfd(directory), name, &status, 0) != 0)
        return {errno == ENOENT ? EntryKind::passedOver : EntryKind::unreadable, errno};
    if (S_ISDIR(status.st_mode))
        return {EntryKind::directory, 0};
    if (!matchesPattern(pattern, name))
        return {EntryKind::passedOver, 0};
    return {S_ISREG(status.st_mode) ? EntryKind::file : EntryKind::notRegular, 0};
}

// Whether the entries of directory can be looked at (its search permission).
bool isSearchable(const std::string& directory) {
    return faccessat(AT_FDCWD, directory.c_str(), X_OK, AT_EACCESS) == 0;
}

// What one pass over a directory found: the names of its subdirectories, and of its matching
// entries with whether each is a regular file.
struct Listing {
    std::vector<std::string> subdirectories;
    std::vector<std::pair<std::string, bool>> files;
};

class TreeWalk {
public:
    TreeWalk(const char* pattern, TreeVisitor& visitor) : pattern(pattern), visitor(visitor) {}
    void walk(const std::string& directory);

private:
    bool beingWalked(const DirectoryId& id) const;
    Listing list(DIR* stream, const std::string& directory, const std::string& prefix);

    const char* pattern;
    TreeVisitor& visitor;
    std::vector<DirectoryId> walking; // the directories from the start down
};

bool TreeWalk::beingWalked(const DirectoryId& id) const {
    for (const DirectoryId& open : walking)
        if (open == id)
            return true;
    return false;
}

// Reads the entries of the open directory, telling the failures on the way.
Listing TreeWalk::list(DIR* stream, const std::string& directory, const std::string& prefix) {
    Listing found;
    for (;;) {
        errno = 0;
        dirent* entry = readdir(stream);
        if (entry == nullptr) {
            if (errno != 0)
                visitor.unreadableDirectory(directory, errno);
            return found;
        }
        Entry kind = kindOf(stream, entry->d_name, pattern);
        if (kind.kind == EntryKind::unreadable && kind.error == EACCES &&
            !isSearchable(directory)) {
            // Listed but not searchable: none of its entries can be looked at; told once.
            visitor.unreadableDirectory(directory, EACCES);
            return found;
        }
        if (kind.kind == EntryKind::unreadable)
            visitor.unreadableEntry(prefix + entry->d_name, kind.error);
        else if (kind.kind == EntryKind::directory)
            found.subdirectories.emplace_back(entry->d_name);
        else if (kind.kind != EntryKind::passedOver)
            found.files.emplace_back(entry->d_name, kind.kind == EntryKind::file);
    }
}

void TreeWalk::walk(const std::string& directory) {
    DirectoryStream stream(opendir(directory.c_str()));
    struct stat status;
    if (stream == nullptr || fstat(dirfd(stream.get()), &status) != 0) {
        visitor.unreadableDirectory(directory, errno);
        return;
    }
    DirectoryId id{status.st_dev, status.st_ino};
    if (beingWalked(id) || !visitor.enterDirectory(directory))
        return;
    std::string prefix = directory.empty() || directory.back() != '/' ? directory + "/" : directory;
    // One pass over the directory; it is closed before the walk goes down, so the depth of a
    // tree costs no open directories.
    Listing found = list(stream.get(), directory, prefix);
    stream.reset();
    walking.push_back(id);
    for (const std::string& name : found.subdirectories)
        walk(prefix + name);
    walking.pop_back();
    for (const auto& [name, regular] : found.files) {
        if (regular)
            visitor.file(prefix + name);
        else
            visitor.notRegularFile(prefix + name);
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
