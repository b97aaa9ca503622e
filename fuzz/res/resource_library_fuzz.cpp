// Loads any bytes as the executable's resource library; when they are accepted, reads every
// resource their directory names, byte by byte, so that a read past the end shows up.
#include "platform/dos/module.h"
#include "platform/dos/resource_format.h"

#include <cstddef>
#include <cstdint>

namespace rf = resource_format;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (registerExecutableResources(data, size) != NO_ERROR)
        return 0;
    std::uint32_t count = rf::readU32(data + rf::CountOffset);
    volatile unsigned sum = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = data + rf::HeaderSize + std::size_t(i) * rf::EntrySize;
        ULONG type = rf::readU32(entry + rf::EntryTypeOffset);
        ULONG id = rf::readU32(entry + rf::EntryIdOffset);
        PVOID resource = nullptr;
        ULONG length = 0;
        if (DosGetResource(0, type, id, &resource) != NO_ERROR ||
            DosQueryResourceSize(0, type, id, &length) != NO_ERROR)
            __builtin_trap(); // an accepted library must give every resource it lists
        for (ULONG k = 0; k < length; ++k)
            sum = sum + static_cast<const unsigned char*>(resource)[k];
    }
    registerExecutableResources(nullptr, 0);
    return 0;
}
