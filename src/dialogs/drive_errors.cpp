#include "dialogs/drive_errors.h"

#include "platform/dos/drives.h"

#include <array>
#include <cstdio>

namespace {

struct DriveErrorText {
    APIRET code;
    const char* text;
};

constexpr std::array<DriveErrorText, 5> Texts = {{
    {ERROR_INVALID_DRIVE, "Invalid drive."},     // no such drive, or its directory is not there
    {ERROR_NOT_READY, "Drive not ready."},       // unmounted, no medium, a server that is gone
    {ERROR_NOT_DOS_DISK, "Not a DOS disk."},     // a damaged file system or the wrong medium
    {ERROR_DRIVE_LOCKED, "Drive locked."},       // an encrypted directory without its key
    {ERROR_BUFFER_OVERFLOW, "Buffer overflow."}, // a directory path too long to show
}};

} // namespace

std::string driveErrorText(APIRET code) {
    for (const DriveErrorText& known : Texts) {
        if (known.code == code)
            return known.text;
    }
    char text[80];
    std::snprintf(text, sizeof text, "Error %d (Sorry for being not more specific!)", int(code));
    return text;
}
