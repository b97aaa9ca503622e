// The error box of a drive that cannot be read. Its caption and texts are the executable's,
// the same in every language.
#pragma once

#include "platform/os2types.h"

#include <string>

constexpr const char* DriveErrorCaption = "ERROR";

// The text for a return code of the drive functions (platform/dos/drives.h); another code,
// an errno, is named by its number.
std::string driveErrorText(APIRET code);
