#include "naming/free_name.h"

#include "base/globals.h"

#include <dirent.h>
#include <optional>
#include <strings.h>
#include <sys/stat.h>

namespace {

// A name that still collides after this many numbered tries gets no name.
constexpr int MaxNumberedTries = 100000;
// Longest name of one directory entry that Linux file systems take.
constexpr size_t LongestFileName = 255;

// The file (also a dangling link) that occupies path; none when nothing does.
std::optional<FileKey> fileAt(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileKey{status.st_dev, status.st_ino};
}

// True when directory (ending in "/", or empty for the working one) holds an entry spelled
// exactly name.
bool holdsEntry(const std::string& directory, const std::string& name) {
    DIR* folder = opendir(directory.empty() ? "." : directory.c_str());
    if (folder == nullptr)
        return true; // unknown: taken as spelled so
    bool found = false;
    while (dirent* entry = readdir(folder)) {
        if (name == entry->d_name) {
            found = true;
            break;
        }
    }
    closedir(folder);
    return found;
}

// True when the name candidate finds the file at path only because the file system does not
// tell letter case apart (FAT): both lie in directory, their names differ only in the case of
// ASCII letters, and no entry is spelled as candidate. Such a file system holds no second
// file under that name, and would not keep a change of case alone.
bool isCaseAlias(const std::string& candidate, const std::string& path,
                 const std::string& directory) {
    const char* wanted = candidate.c_str() + directory.size();
    const char* current = path.c_str() + directory.size();
    return candidate != path && strcasecmp(wanted, current) == 0 && !holdsEntry(directory, wanted);
}

enum class Occupant {
    Free,
    Self,      // candidate is the file's own name (or finds it only by letter case, on FAT)
    OtherLink, // candidate is another hard link of the file itself
    Other,     // another file has candidate
};

// Who has candidate once the planned renames are done: a name one of them takes counts as
// another file's, a name one of them frees as free.
Occupant occupantOf(const std::string& candidate, const std::string& path,
                    const std::optional<FileKey>& self, const std::string& directory,
                    const PlannedRenames* before) {
    if (before != nullptr && before->takes(candidate)) {
        const FileKey* taker = before->takerOf(candidate);
        return taker != nullptr && self == *taker ? Occupant::OtherLink : Occupant::Other;
    }
    if (before != nullptr && before->frees(candidate))
        return Occupant::Free;
    std::optional<FileKey> taken = fileAt(candidate);
    if (!taken)
        return Occupant::Free;
    if (candidate == path || isCaseAlias(candidate, path, directory))
        return Occupant::Self;
    return self == taken ? Occupant::OtherLink : Occupant::Other;
}

// The candidate numbered n: name, "_n" and the extension, name cut from its end under a limit
// until they fit. Empty when name would have to be cut below one byte.
std::string numberedCandidate(const PathParts& parts, std::string name, int n, USHORT limit) {
    std::string numbered = "_" + std::to_string(n) + parts.extension;
    while (limit != 0 && name.size() + numbered.size() > limit) {
        if (name.size() < 2)
            return "";
        cutName(name, name.size() - 1);
    }
    return parts.directory + name + numbered;
}

// True when the file's present name is the candidate numbered n for some n below start: a
// search that starts at start would pass over it, where a search from 1 would stop there.
bool numberedBelow(const PathParts& parts, const std::string& name, USHORT limit,
                   const std::string& path, int start) {
    std::size_t underscore = parts.base.rfind('_');
    if (underscore == std::string::npos)
        return false;
    int n = 0;
    for (std::size_t i = underscore + 1; i < parts.base.size() && n < start; ++i) {
        char c = parts.base[i];
        if (c < '0' || c > '9' || (n == 0 && c == '0'))
            return false;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n < start && numberedCandidate(parts, name, n, limit) == path;
}

bool tooLong(const std::string& candidate, const PathParts& parts) {
    return candidate.size() > static_cast<size_t>(MaxPathLength) ||
           candidate.size() - parts.directory.size() > LongestFileName;
}

} // namespace

PathParts splitPath(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = path.substr(nameStart);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {path.substr(0, nameStart), name, ""};
    return {path.substr(0, nameStart), name.substr(0, dot), name.substr(dot)};
}

void cutName(std::string& name, std::size_t length) {
    if (name.size() <= length)
        return;
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    name.resize(length);
}

RenameResult findFreeName(const PathParts& parts, const std::string& name, USHORT limit,
                          const std::string& path, const PlannedRenames* before,
                          NameNumbers* numbers) {
    const std::optional<FileKey> self = fileAt(path);
    const std::string wanted = parts.directory + name + parts.extension;
    const int start = numbers != nullptr ? numbers->firstToTry(wanted) : 1;
    std::string candidate = wanted;
    std::string tried = wanted;
    for (int n = 0;;) {
        if (candidate.empty())
            return {RenameOutcome::NoFreeName, tried, {}};
        if (tooLong(candidate, parts))
            return {RenameOutcome::PathTooLong, candidate, {}};
        Occupant occupant = occupantOf(candidate, path, self, parts.directory, before);
        if (occupant != Occupant::Other && numbers != nullptr)
            numbers->given(wanted, n);
        if (occupant == Occupant::Free)
            return {RenameOutcome::Renamed, candidate, {}, n > 0};
        if (occupant == Occupant::Self)
            return {RenameOutcome::AlreadyNamed, path, {}};
        if (occupant == Occupant::OtherLink)
            return {RenameOutcome::TakenBySameFile, candidate, {}};
        if (n >= MaxNumberedTries)
            return {RenameOutcome::NoFreeName, candidate, {}};
        if (n == 0 && start > 1 && numberedBelow(parts, name, limit, path, start))
            return {RenameOutcome::AlreadyNamed, path, {}};
        n = n == 0 ? start : n + 1;
        tried = candidate;
        candidate = numberedCandidate(parts, name, n, limit);
    }
}

int NameNumbers::firstToTry(const std::string& wanted) const {
    auto found = next.find(wanted);
    return found != next.end() ? found->second : 1;
}

void NameNumbers::given(const std::string& wanted, int n) {
    if (n >= 1)
        next[wanted] = std::max(firstToTry(wanted), n + 1);
}
