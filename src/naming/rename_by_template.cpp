#include "naming/rename_by_template.h"

#include "audio/audio_file.h"
#include "base/globals.h"
#include "naming/expand_template.h"
#include "naming/free_name.h"

#include <cstring>

namespace {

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

} // namespace

void PlannedRenames::record(const std::string& oldPath, const std::string& newPath) {
    freed.erase(newPath);
    taken.insert(newPath);
    taken.erase(oldPath);
    freed.insert(oldPath);
}

RenameResult planRename(const AudioFile& file, const GenreList& genres, const char* templateText,
                        bool replaceSpaces, USHORT limit, const CodePage* tagPage,
                        const PlannedRenames* before, NameNumbers* numbers) {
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
    return findFreeName(parts, name, limit, file.path, before, numbers);
}

RenameResult renameTemplated(AudioFile& file, const GenreList& genres, const char* templateText,
                             bool replaceSpaces, USHORT limit, const CodePage* tagPage,
                             NameNumbers* numbers) {
    if (file.fileMissing()) // gone: its name rules do not matter, the load's error does
        return {RenameOutcome::RenameFailed,
                "",
                {FileRenameOutcome::NotRenamed, file.loadResult.error, file.loadResult}};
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
