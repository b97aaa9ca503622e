// Reading a library file (a resource library, a help library) whole into memory, with the
// return codes of the control program.
#pragma once

#include "platform/os2types.h"

#include <cstddef>
#include <vector>

// Reads the whole file at fileName into bytes. Returns NO_ERROR; ERROR_FILE_NOT_FOUND (2) or
// ERROR_PATH_NOT_FOUND (3) when it does not exist, ERROR_ACCESS_DENIED (5) when it cannot be
// read or is not a regular file (a directory, a FIFO), ERROR_BAD_FORMAT (11) when it is larger
// than maxSize or shorter than its size said, ERROR_FILENAME_EXCED_RANGE (206) for a name too
// long. The file is opened close-on-exec; bytes is left in an unspecified state on failure.
APIRET readLibraryFile(PCSZ fileName, std::size_t maxSize, std::vector<unsigned char>& bytes);
