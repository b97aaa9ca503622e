// Internal to the directory chooser: the directory it opens in.
#pragma once

#include "platform/os2types.h"

#include <string>

// An absolute path of at most capacity - 1 bytes (capacity at least 2): the start path with
// a file's name cut off and the separators at its end dropped, a relative one taken from the
// current directory; with an empty start path, or one that would not fit, the current
// directory of the current drive; when that cannot be read or would not fit either, "/".
std::string startDirectory(const char* start, ULONG capacity);
