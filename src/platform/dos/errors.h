// Return codes of the module and resource functions, beside the ones of the directory search
// (NO_ERROR, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_INVALID_HANDLE,
// ERROR_INVALID_PARAMETER ... in platform/dos/find.h, included here so that one include gives
// them all).
#pragma once

#include "platform/dos/find.h"
#include "platform/os2types.h"

constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
constexpr APIRET ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr APIRET ERROR_BAD_FORMAT = 11;
constexpr APIRET ERROR_OPEN_FAILED = 110;
constexpr APIRET ERROR_FILENAME_EXCED_RANGE = 206;
// The module holds no resource of that type and id (a value of our own).
constexpr APIRET ERROR_RESOURCE_NOT_FOUND = 1000;
