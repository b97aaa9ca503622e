/*
 * Reads a help library file under a size limit and decodes it, replacing the caller's library only
 * once both steps have succeeded.
 */
#include "platform/dos/errors.h"
#include "platform/dos/library_file.h"
#include "platform/pm/help/help_internal.h"

APIRET loadHelpLibraryFile(PCSZ fileName, HelpLibrary& library) {
    std::vector<unsigned char> bytes;
    APIRET rc = readLibraryFile(fileName, MaxHelpLibrarySize, bytes);
    if (rc != NO_ERROR)
        return rc;
    std::optional<HelpLibrary> decoded = decodeHelpLibrary(bytes);
    if (!decoded)
        return ERROR_BAD_FORMAT;
    library = std::move(*decoded);
    return NO_ERROR;
}
