// A string of the language module's string table, by id.
#pragma once

#include "platform/os2types.h"

class ResourceString {
public:
    // Looks the string up in the module languageModuleHandle (0: the executable's own
    // resources). text is the empty text when the module has no such string or its bundle is
    // damaged (an entry running past the bundle, or a text without its NUL); it never reads
    // past the bundle. The text stays valid while the module stays loaded.
    explicit ResourceString(ULONG id);

    ULONG id;
    // Start of the string bundle, or nullptr when it could not be loaded.
    const void* resource;
    // The string, zero-terminated and read-only.
    const char* text;
};
