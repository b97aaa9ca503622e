// Renaming the file of an AudioFile without ever replacing another file.
#include "app/globals.h"
#include "app/show_error.h"
#include "audio/audio_file.h"
#include "audio/long_name.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// rename(2) silently replaces its target; renameat2 with RENAME_NOREPLACE refuses (EEXIST).
// Where the file system or kernel lacks it, link(2) refuses an existing target just the same.
bool renameNoReplace(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    if (link(from, to) != 0) {
        return false;
    }
    if (unlink(from) != 0) {
        int error = errno;
        unlink(to);
        errno = error;
        return false;
    }
    return true;
}

} // namespace

bool AudioFile::renameTo(const char* newPath) {
    closeStream();
    if (newPath == nullptr || !renameNoReplace(path.c_str(), newPath)) {
        load();
        return false;
    }
    if (!writeLongName(newPath) && !quietLongName) {
        showError("ERROR", "Could not write .LONGNAME EA.");
    }
    path = newPath;
    load();
    return true;
}
