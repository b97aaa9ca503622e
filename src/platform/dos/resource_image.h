// A resource library held in memory and checked whole (platform/dos/resource_format.h).
#pragma once

#include "platform/os2types.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// Largest library file the loader accepts; anything bigger is taken for a damaged file.
constexpr std::size_t MaxResourceLibrarySize = 64 * 1024 * 1024;

class ResourceImage {
public:
    // Checks the bytes (magic, version, directory within the file, every resource after the
    // directory and within the file, no type and id twice) and takes them. Returns NO_ERROR,
    // or ERROR_BAD_FORMAT and leaves the image empty.
    APIRET parse(std::vector<unsigned char> bytes);

    struct Span {
        const unsigned char* data;
        std::size_t size;
    };
    // The resource of that type and id, or false. The span stays valid while the image lives.
    bool find(ULONG type, ULONG id, Span& resource) const;
    // The type and id of every resource, sorted.
    std::vector<std::pair<ULONG, ULONG>> resources() const;

private:
    std::vector<unsigned char> bytes;
    std::map<std::pair<ULONG, ULONG>, std::pair<std::size_t, std::size_t>> index;
};
