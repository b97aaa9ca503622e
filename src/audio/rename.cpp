// Renaming the file of an AudioFile and recording its new name in .LONGNAME.
#include "base/globals.h"
#include "app/show_error.h"
#include "audio/audio_file.h"
#include "audio/long_name.h"
#include "audio/rename_no_replace.h"

#include <cerrno>

bool AudioFile::renameTo(const char* newPath) {
    closeStream();
    if (newPath == nullptr || !renameNoReplace(path.c_str(), newPath)) {
        // Callers report the rename's error number; the reload must not replace it.
        int error = newPath == nullptr ? EINVAL : errno;
        load();
        errno = error;
        return false;
    }
    // The texts of this message are fixed, not taken from the language module.
    if (!writeLongName(newPath) && !quietLongName) {
        showError("ERROR", "Could not write .LONGNAME EA.");
    }
    path = newPath;
    load();
    return true;
}
