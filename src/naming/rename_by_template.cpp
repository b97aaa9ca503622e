#include "naming/rename_by_template.h"

#include "audio/audio_file.h"
#include "base/globals.h"
#include "naming/expand_template.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

// A name that still collides after this many numbered tries gets no name.
constexpr int MaxNumberedTries = 100000;
// Longest name of one directory entry that Linux file systems take.
constexpr size_t LongestFileName = 255;

// Directory (with its "/"), base name and extension (with its dot) of a path.
struct PathParts {
    std::string directory;
    std::string base;
    std::string extension;
};

PathParts splitPath(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = path.substr(nameStart);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {path.substr(0, nameStart), name, ""};
    return {path.substr(0, nameStart), name.substr(0, dot), name.substr(dot)};
}

// Cuts name to at most length bytes, never inside a UTF-8 sequence.
void cutName(std::string& name, std::size_t length) {
    if (name.size() <= length)
        return;
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    name.resize(length);
}

// Characters that a file name cannot hold on the systems the files travel to.
void makeFileName(char* name, bool replaceSpaces) {
    for (char* c = name; *c != '\0'; ++c) {
        if (std::strchr("\"*/:<>?\\|", *c) != nullptr || (replaceSpaces && *c == ' '))
            *c = '_';
    }
}

// A name part that would hide the file ("", a leading ".") or name a directory ("." and "..").
bool isUnusableName(const char* name) {
    return std::strcmp(name, "") == 0 || std::strcmp(name, ".") == 0 ||
           std::strcmp(name, "..") == 0;
}

struct FileId {
    bool exists;
    dev_t device;
    ino_t inode;
};

// Whether anything (also a dangling link) occupies path, and which file it is.
FileId fileAt(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0)
        return {false, 0, 0};
    return {true, status.st_dev, status.st_ino};
}

bool sameFile(const FileId& a, const FileId& b) {
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

// What occupies path once the planned renames are done: a name one of them takes counts as
// another file, a name one of them frees as free.
FileId occupant(const std::string& path, const PlannedRenames* before) {
    if (before != nullptr && before->takes(path))
        return {true, 0, 0};
    if (before != nullptr && before->frees(path))
        return {false, 0, 0};
    return fileAt(path);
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

// Finds the first candidate name that is free. Shortens name under a limit. Returns the
// outcome when no rename is to be tried, else Renamed with the candidate in result.
RenameResult findFreeName(const PathParts& parts, std::string name, USHORT limit,
                          const std::string& path, const PlannedRenames* before) {
    const FileId self = fileAt(path);
    std::string candidate = parts.directory + name + parts.extension;
    for (int n = 1;; ++n) {
        if (candidate.size() > static_cast<size_t>(MaxPathLength) ||
            candidate.size() - parts.directory.size() > LongestFileName)
            return {RenameOutcome::PathTooLong, candidate, {}};
        FileId taken = occupant(candidate, before);
        if (!taken.exists)
            return {RenameOutcome::Renamed, candidate, {}};
        if (sameFile(taken, self) || ((before == nullptr || !before->takes(candidate)) &&
                                      isCaseAlias(candidate, path, parts.directory)))
            return {RenameOutcome::AlreadyNamed, path, {}};
        if (n > MaxNumberedTries)
            return {RenameOutcome::NoFreeName, candidate, {}};
        std::string numbered = "_" + std::to_string(n) + parts.extension;
        while (limit != 0 && name.size() + numbered.size() > limit) {
            if (name.size() < 2)
                return {RenameOutcome::NoFreeName, candidate, {}};
            cutName(name, name.size() - 1);
        }
        candidate = parts.directory + name + numbered;
    }
}

} // namespace

void PlannedRenames::record(const std::string& oldPath, const std::string& newPath) {
    freed.erase(newPath);
    taken.insert(newPath);
    taken.erase(oldPath);
    freed.insert(oldPath);
}

RenameResult planRename(const AudioFile& file, const GenreList& genres, const char* templateText,
                        bool replaceSpaces, USHORT limit, const CodePage* tagPage,
                        const PlannedRenames* before) {
    if (file.loadResult.state == LoadState::NotRegular)
        return {RenameOutcome::NotRegular, "", {}};
    char newName[PathBufferSize];
    expandTemplate(file, genres, templateText, newName, sizeof newName, {tagPage, true});
    makeFileName(newName, replaceSpaces);
    if (isUnusableName(newName))
        return {RenameOutcome::UnusableName, "", {}};
    if (newName[0] == '.')
        newName[0] = '_';
    PathParts parts = splitPath(file.path);
    if (parts.base == newName)
        return {RenameOutcome::AlreadyNamed, file.path, {}};
    if (limit != 0 && parts.extension.size() >= limit)
        return {RenameOutcome::ExtensionTooLong, "", {}};
    std::string name = newName;
    if (limit != 0 && name.size() + parts.extension.size() > limit)
        cutName(name, limit - parts.extension.size());
    return findFreeName(parts, name, limit, file.path, before);
}

RenameResult renameTemplated(AudioFile& file, const GenreList& genres, const char* templateText,
                             bool replaceSpaces, USHORT limit, const CodePage* tagPage) {
    if (file.fileMissing()) // gone: its name rules do not matter, the load's error does
        return {RenameOutcome::RenameFailed,
                "",
                {FileRenameOutcome::NotRenamed, file.loadResult.error, file.loadResult}};
    RenameResult found = planRename(file, genres, templateText, replaceSpaces, limit, tagPage);
    if (found.outcome == RenameOutcome::AlreadyNamed) {
        if (int error = file.recordLongName(); error != 0)
            found.fileRename = {FileRenameOutcome::RenamedWithoutLongName, error, {}};
        return found;
    }
    if (found.outcome == RenameOutcome::ExtensionTooLong ||
        found.outcome == RenameOutcome::UnusableName || found.outcome == RenameOutcome::NotRegular)
        return found; // nothing touched, not even the stream
    file.closeStream();
    if (found.outcome != RenameOutcome::Renamed)
        return found;
    found.fileRename = file.renameTo(found.newPath.c_str());
    if (found.fileRename.outcome == FileRenameOutcome::NotRegular)
        found.outcome = RenameOutcome::NotRegular;
    else if (!found.fileRename.renamed())
        found.outcome = RenameOutcome::RenameFailed;
    return found;
}

bool renameByTemplate(AudioFile& file, const GenreList& genres, const char* templateText,
                      bool replaceSpaces, USHORT limit, const CodePage* tagPage) {
    return renameTemplated(file, genres, templateText, replaceSpaces, limit, tagPage).succeeded();
}
