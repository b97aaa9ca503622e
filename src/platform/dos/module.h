// DosLoadModule, DosGetResource and their companions: resource libraries (language modules)
// and the resources built into the executable.
//
// A library file is read and checked whole when it is loaded, so that no resource read can run
// past its end; a damaged or truncated file does not load. Resources are pointers into the
// loaded library: they stay valid, read-only, until the module is freed. Module handle 0 is
// the executable itself, whose library registerExecutableResources supplies. All on the main
// thread. Return codes in platform/dos/errors.h.
#pragma once

#include "platform/dos/errors.h"
#include "platform/os2types.h"
#include "platform/resource_types.h"

#include <cstddef>

// Loads the resource library fileName and returns a new handle (never 0) in *handle.
// Returns NO_ERROR; ERROR_FILE_NOT_FOUND (2) or ERROR_PATH_NOT_FOUND (3) when it does not
// exist, ERROR_ACCESS_DENIED (5) when it cannot be read (also a directory), ERROR_BAD_FORMAT
// (11) when it is damaged or truncated, ERROR_INVALID_PARAMETER (87) for a null argument.
// On failure *handle is 0 and, when failName is given, it receives the file name (cut to
// failLength bytes with its NUL).
APIRET DosLoadModule(PSZ failName, ULONG failLength, PCSZ fileName, HMODULE* handle);

// Releases a loaded module; its resources become invalid. ERROR_INVALID_HANDLE (6) for a
// handle that is not loaded (and for 0, the executable).
APIRET DosFreeModule(HMODULE module);

// Points *data at the resource of that type and id of the module. ERROR_INVALID_HANDLE for an
// unknown module, ERROR_RESOURCE_NOT_FOUND when it has no such resource (*data is then null),
// ERROR_INVALID_PARAMETER when data is null.
APIRET DosGetResource(HMODULE module, ULONG type, ULONG id, PVOID* data);

// The size in bytes of that resource in *size; the same failures as DosGetResource.
APIRET DosQueryResourceSize(HMODULE module, ULONG type, ULONG id, ULONG* size);

// Resources live as long as their module; releasing one does nothing. Returns NO_ERROR.
APIRET DosFreeResource(PVOID data);

// Makes the library bytes the resources of module 0 (the executable), checked as a file is;
// the bytes are copied. Returns NO_ERROR, or ERROR_BAD_FORMAT and leaves module 0 without
// resources. Registering again replaces the earlier library (its resources become invalid).
APIRET registerExecutableResources(const unsigned char* library, std::size_t size);
