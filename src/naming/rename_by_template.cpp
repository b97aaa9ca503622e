/*
 * Works out the file name a template gives an audio file, and renames the file to it. planRename
 * expands, cleans and cuts the name, then lets findFreeName settle on a path; renameTemplated runs
 * the same plan and acts on it, closing the stream before renameTo. PlannedRenames lets a series
 * of plans see one another's results: record must be called for them in the order of the run,
 * since it looks up where earlier plans put each file.
 */
#include "naming/rename_by_template.h"

#include "audio/audio_file.h"
#include "base/globals.h"
#include "naming/expand_template.h"
#include "naming/free_name.h"
#include "platform/codepage/utf8.h"

#include <cstring>
#include <sys/stat.h>

namespace {

// Characters that a file name cannot hold on the systems the files travel to, and control
// characters (C0, DEL, C1), which no name should hold: each becomes "_".
std::string makeFileName(const char* expansion, bool replaceSpaces) {
    std::string name = withoutControlCharacters(expansion, '_');
    for (char& c : name) {
        // A "/" from the tag is replaced too, so a text such as "AC/DC" gives "AC_DC" and the file
        // stays in its directory.
        if (std::strchr("\"*/:<>?\\|", c) != nullptr || (replaceSpaces && c == ' '))
            c = '_';
    }
    return name;
}

// A name part that would hide the file ("", a leading ".") or name a directory ("." and "..").
bool isUnusableName(const std::string& name) {
    return name.empty() || name == "." || name == "..";
}

} // namespace

namespace {

std::string foldedCase(std::string path) {
    for (char& c : path)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return path;
}

} // namespace

void PlannedRenames::record(const std::string& oldPath, const std::string& newPath) {
    std::optional<FileKey> file;
    // Planning leaves the disk as it was, so a file planned to sit at oldPath is not there yet;
    // taken is asked first because lstat could miss it or find another file.
    if (auto planned = taken.find(oldPath); planned != taken.end())
        file = planned->second; // planned there before: that file
    else if (struct stat status; lstat(oldPath.c_str(), &status) == 0)
        file = FileKey{status.st_dev, status.st_ino};
    freed.erase(newPath);
    // Counts each spelling once: with "A.mp3" and "a.mp3" both planned, "a.mp3" stands at 2, and
    // giving one up leaves 1, so the name still counts as taken.
    if (taken.find(newPath) == taken.end())
        ++folded[foldedCase(newPath)];
    taken[newPath] = file;
    if (taken.erase(oldPath) != 0) { // a name planned before, given up again
        auto found = folded.find(foldedCase(oldPath));
        if (--found->second == 0)
            folded.erase(found);
    }
    freed.insert(oldPath);
}

bool PlannedRenames::takes(const std::string& path) const {
    return folded.count(foldedCase(path)) != 0;
}

const FileKey* PlannedRenames::takerOf(const std::string& path) const {
    auto planned = taken.find(path);
    return planned != taken.end() && planned->second ? &*planned->second : nullptr;
}

RenameResult planRename(const AudioFile& file, const GenreList& genres, const char* templateText,
                        bool replaceSpaces, USHORT limit, const CodePage* tagPage,
                        const PlannedRenames* before, NameNumbers* numbers) {
    if (file.loadResult.state == LoadState::NotRegular)
        return {RenameOutcome::NotRegular, "", {}};
    char expansion[PathBufferSize];
    expandTemplate(file, genres, templateText, expansion, sizeof expansion, {tagPage, true});
    std::string name = makeFileName(expansion, replaceSpaces);
    if (isUnusableName(name))
        return {RenameOutcome::UnusableName, "", {}};
    // Comes after the refusal above, so that "." and ".." are refused instead of turning into "_"
    // and "_.".
    if (name[0] == '.')
        name[0] = '_';
    PathParts parts = splitPath(file.path);
    if (parts.base == name)
        return {RenameOutcome::AlreadyNamed, file.path, {}};
    // Guards the subtraction below: under a limit of 31, a 4-byte extension leaves 27 bytes for
    // the name, while one of 31 bytes would leave none.
    if (limit != 0 && parts.extension.size() >= limit)
        return {RenameOutcome::ExtensionTooLong, "", {}};
    if (limit != 0 && name.size() + parts.extension.size() > limit)
        cutName(name, limit - parts.extension.size());
    return findFreeName(parts, name, limit, file.path, before, numbers);
}

RenameResult renameTemplated(AudioFile& file, const GenreList& genres, const char* templateText,
                             bool replaceSpaces, USHORT limit, const CodePage* tagPage,
                             NameNumbers* numbers) {
    if (file.fileMissing()) // gone: its name rules do not matter, the load's error does
        return {RenameOutcome::RenameFailed,
                "",
                {FileRenameOutcome::NotRenamed, file.loadResult.error, file.loadResult}};
    // No planned renames are passed: earlier files of a run are already renamed on disk, so the
    // directory itself shows which names are taken.
    RenameResult found =
        planRename(file, genres, templateText, replaceSpaces, limit, tagPage, nullptr, numbers);
    if (found.outcome == RenameOutcome::AlreadyNamed) {
        if (int error = file.recordLongName(); error != 0)
            found.fileRename = {FileRenameOutcome::RenamedWithoutLongName, error, {}};
        return found;
    }
    if (found.outcome == RenameOutcome::ExtensionTooLong ||
        found.outcome == RenameOutcome::TakenBySameFile ||
        found.outcome == RenameOutcome::UnusableName || found.outcome == RenameOutcome::NotRegular)
        return found; // nothing touched, not even the stream
    file.closeStream();
    // NoFreeName and PathTooLong leave here, with the stream closed but the file not renamed.
    if (found.outcome != RenameOutcome::Renamed)
        return found;
    found.fileRename = file.renameTo(found.newPath.c_str());
    // The path may have changed since the plan was made, so the outcome of renameTo replaces the
    // planned one.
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
