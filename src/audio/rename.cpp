// Renaming the file of an AudioFile and recording its new name in .LONGNAME.
#include "audio/audio_file.h"
#include "audio/long_name.h"
#include "audio/regular_file.h"
#include "audio/rename_no_replace.h"

#include <cerrno>

FileRenameResult AudioFile::renameTo(const char* newPath) {
    closeStream();
    FileRenameResult result;
    if (namesOtherThanARegularFile(path.c_str())) {
        result.outcome = FileRenameOutcome::NotRegular;
        result.reload = load();
        return result;
    }
    if (newPath == nullptr || !renameNoReplace(path.c_str(), newPath)) {
        result.outcome = FileRenameOutcome::NotRenamed;
        // errno is saved before load(), whose own calls may change it. A null newPath never
        // reaches the rename, so EINVAL is set by hand.
        result.error = newPath == nullptr ? EINVAL : errno;
        result.reload = load();
        return result;
    }
    if (!writeLongName(newPath)) {
        result.outcome = FileRenameOutcome::RenamedWithoutLongName;
        result.error = errno;
    }
    // Only a successful rename gets here, so after a failure the object keeps its old path. A
    // failed attribute write does not undo the rename.
    path = newPath;
    result.reload = load();
    return result;
}

bool AudioFile::longNameRecorded() const {
    return ::longNameRecorded(path.c_str());
}

int AudioFile::recordLongName() {
    // A value that already matches is not written again.
    if (::longNameRecorded(path.c_str()) || writeLongName(path.c_str()))
        return 0;
    return errno;
}
