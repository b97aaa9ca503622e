/*
 * Lists the files beside the executable by extension and turns a stored name into a path.
 * programFilePath tries the exact name first and walks the sorted list from programFiles only on a
 * miss. Nothing is cached, so each listing reads the directory again.
 */
#include "settings/program_files.h"

#include "base/globals.h"
#include "platform/dos/find.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

char foldCase(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Folded order decides first; names equal but for case fall through to byte order, which puts
// "Help.dll" before "help.dll" and keeps the result the same from run to run.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    const auto folded = [](unsigned char x, unsigned char y) {
        return foldCase(char(x)) < foldCase(char(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded))
        return false;
    return a < b;
}

bool isRegularFile(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldCase(x) == foldCase(y);
           });
}

std::vector<std::string> programFiles(const char* extension) {
    std::vector<std::string> names;
    const std::string pattern = std::string(programDirectory) + "*" + extension;
    HDIR search = HDIR_CREATE;
    FILEFINDBUF3 found;
    ULONG count = 1;
    APIRET rc = DosFindFirst(pattern.c_str(), &search, FILE_NORMAL, &found, sizeof found, &count,
                             FIL_STANDARD);
    if (rc != NO_ERROR)
        return names;
    while (rc == NO_ERROR) {
        names.emplace_back(found.achName);
        // The call overwrites count with the number of entries found, so the request for one entry
        // is renewed each time.
        count = 1;
        rc = DosFindNext(search, &found, sizeof found, &count);
    }
    DosFindClose(search);
    // The directory's own order is arbitrary: a list a person reads is sorted.
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

std::string programFilePath(const char* name, const char* extension) {
    // A null name counts as empty, which leaves the extension alone as the wanted name.
    const std::string wanted = std::string(name ? name : "") + extension;
    const std::string exact = programDirectory + wanted;
    if (isRegularFile(exact))
        return exact;
    for (const std::string& file : programFiles(extension)) {
        if (sameNameIgnoringCase(file, wanted))
            return programDirectory + file;
    }
    return exact;
}
