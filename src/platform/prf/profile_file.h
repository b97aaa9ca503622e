// Reading and atomically replacing the profile file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What opening the file found.
enum class ProfileFileState {
    Read,    // the file existed and its whole content was read
    Created, // no file existed; an empty one was created
    Failed,  // it could not be read, or could not be created
};

// Largest file taken for a profile; a profile of the program is a few kilobytes.
constexpr std::size_t MaxProfileFileSize = 16u << 20;

// Reads the file into content, or creates it empty when it does not exist. Anything but a
// regular file (a directory, a FIFO, a device) and a file larger than MaxProfileFileSize
// cannot be read.
ProfileFileState readOrCreateProfileFile(const std::string& path, std::string& content);

// Replaces the file with content: a temporary file in the same directory is written, flushed
// and renamed over it, taking the permission bits of the old file when there is one. A path
// that is a symbolic link replaces the link's target. Returns false, leaving the old file as it
// was, when any step fails or the old file may not be written (write-protected, another
// user's).
bool replaceProfileFile(const std::string& path, std::string_view content);
