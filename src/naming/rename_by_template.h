// Renaming one audio file after its tag, through a name template.
#pragma once

#include "audio/audio_results.h"
#include "platform/os2types.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <unordered_map>

class AudioFile;
class GenreList;
struct CodePage;

// What renameTemplated did, for callers that report the reason.
enum class RenameOutcome {
    Renamed,          // the file now has the new name
    AlreadyNamed,     // the file already had the wanted name; nothing was touched
    UnusableName,     // the new name (without extension) would be empty, "." or ".."
    ExtensionTooLong, // the extension alone reaches the length limit
    NoFreeName,       // every numbered candidate is taken, or the name cannot be shortened
    PathTooLong,      // the path would exceed 259 bytes, or the file name 255
    RenameFailed,     // the rename itself failed (the object is reloaded under its old path;
                      // fileRename.error is the rename's error)
    NotRegular,       // the path names no regular file (a FIFO, a device ...): not renamed
    TakenBySameFile,  // the new name (newPath) is another hard link of this very file: renaming
                      // would only drop a name, so the file is left with both
};

struct RenameResult {
    RenameOutcome outcome;
    std::string newPath;         // the candidate tried (Renamed: the new path); empty when none
    FileRenameResult fileRename; // Renamed, RenameFailed: what renameTo did (the .LONGNAME
                                 // attribute, the reload); AlreadyNamed: RenamedWithoutLongName
                                 // with its error when the attribute could not be recorded
    bool numbered = false;       // Renamed: the name was taken, newPath carries "_N"
    // True when the file has the wanted name afterwards.
    bool succeeded() const {
        return outcome == RenameOutcome::Renamed || outcome == RenameOutcome::AlreadyNamed;
    }
};

// A file as the file system knows it, whatever name it has.
struct FileKey {
    dev_t device;
    ino_t inode;
    bool operator==(const FileKey&) const = default;
};

// The renames a dry run has planned so far, so that each later plan sees the directory as the
// run would have left it: the new names taken (each by the file planned there), the old ones
// free. Names that differ only in the case of ASCII letters count as one taken name: a file
// system that does not tell them apart (FAT, where music goes to car stereos) would refuse the
// second rename of a run planned before the first was made.
class PlannedRenames {
public:
    // Notes that the file now at oldPath is planned to be named newPath.
    void record(const std::string& oldPath, const std::string& newPath);
    bool takes(const std::string& path) const;
    // The file a planned rename puts at path; nullptr when none does (or it could not be
    // told which file it is).
    const FileKey* takerOf(const std::string& path) const;
    bool frees(const std::string& path) const { return freed.count(path) != 0; }

private:
    std::map<std::string, std::optional<FileKey>> taken; // the new paths planned, as spelled
    std::map<std::string, int> folded; // how many of them fold to each path in lower case
    std::set<std::string> freed;
};

// The numbers one run of renames has given out, per wanted name, so that a file that wants a
// name taken by many files before it starts after the last number given, instead of trying
// every number again: each file costs the same however many want its name. A number freed
// again during the run (its file renamed once more) is not given out a second time.
class NameNumbers {
public:
    // The first number to try for the name whose unnumbered path is wanted: 1 when none was
    // given yet.
    int firstToTry(const std::string& wanted) const;
    // Notes that the candidate numbered n (0: wanted itself) was given to a file or found to
    // be its own.
    void given(const std::string& wanted, int n);

private:
    std::unordered_map<std::string, int> next;
};

// Works out what renameTemplated would do, without touching the file or its stream: Renamed
// means the file would be renamed to newPath; every other outcome but RenameFailed as there.
// Looks at the directory to find which names are taken, as the renames planned before (when
// given) would have left it. numbers (when given) remembers the number the plan gives out.
RenameResult planRename(const AudioFile& file, const GenreList& genres, const char* templateText,
                        bool replaceSpaces, USHORT limit, const CodePage* tagPage,
                        const PlannedRenames* before = nullptr, NameNumbers* numbers = nullptr);

// Expands templateText for file over genres (buffer of 260 bytes; a cut expansion is used as
// it is) with the tag's texts decoded from tagPage, the tag character set, to UTF-8 (nullptr:
// taken as they are; ExpansionForm says more), replaces each of the characters " * / : < > ? \ |,
// each control character (C0, DEL, C1 in UTF-8) and, when replaceSpaces, each space by "_", refuses
// a name that is then empty, "." or ".." (UnusableName: the file would be hidden, or named after
// its directory) and turns a leading "." into "_" (so that the file is not hidden from later
// walks), and renames the file within its directory, keeping its extension (from the last dot of
// the name, unless that dot is its first character). limit (0 = none) bounds the new file name with
// its extension: the name is cut to fit, between UTF-8 characters. A name that is taken gets "_1",
// "_2", ... (shortened further under a limit). A name equal to the current one (compared
// exactly), or a candidate that is this very file, is not renamed: only its .LONGNAME is
// written where it lacks the name (a run cut between a rename and its attribute). The stream of
// file is closed before a rename is tried; callers discard file afterwards. Never replaces
// another file. A file that was missing at its load is not renamed: RenameFailed with the
// load's error. numbers: as for planRename, one for every file of a run.
RenameResult renameTemplated(AudioFile& file, const GenreList& genres, const char* templateText,
                             bool replaceSpaces, USHORT limit, const CodePage* tagPage,
                             NameNumbers* numbers = nullptr);

// True when file has the wanted name afterwards (renamed, or already so named), false when
// no name could be found or the rename failed. See renameTemplated, which says why.
bool renameByTemplate(AudioFile& file, const GenreList& genres, const char* templateText,
                      bool replaceSpaces, USHORT limit, const CodePage* tagPage);
