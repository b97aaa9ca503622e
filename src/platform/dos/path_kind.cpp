/*
 * Classifies a path with a single stat call, handing back its errno when that fails and 0
 * otherwise.
 */
#include "platform/dos/path_kind.h"

#include <cerrno>
#include <sys/stat.h>

PathStatus queryPathKind(const char* path) {
    struct stat status = {};
    if (stat(path, &status) != 0)
        return {PathKind::unreadable, errno};
    if (S_ISREG(status.st_mode))
        return {PathKind::regularFile, 0};
    if (S_ISDIR(status.st_mode))
        return {PathKind::directory, 0};
    return {PathKind::other, 0};
}
