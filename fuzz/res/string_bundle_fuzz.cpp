// Takes any bytes as string bundle 1 of the executable's resources and reads all sixteen
// strings of it: a damaged bundle gives empty texts, never a read past its end.
#include "base/globals.h"
#include "base/resource_string.h"
#include "platform/dos/module.h"
#include "platform/dos/resource_format.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace rf = resource_format;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> library(rf::HeaderSize + rf::EntrySize, 0);
    std::memcpy(library.data(), rf::Magic.data(), rf::Magic.size());
    rf::writeU16(&library[rf::VersionOffset], rf::Version);
    rf::writeU32(&library[rf::CountOffset], 1);
    unsigned char* entry = &library[rf::HeaderSize];
    rf::writeU32(entry + rf::EntryTypeOffset, RT_STRING);
    rf::writeU32(entry + rf::EntryIdOffset, 1);
    rf::writeU32(entry + rf::EntryDataOffset, std::uint32_t(library.size()));
    rf::writeU32(entry + rf::EntryLengthOffset, std::uint32_t(size));
    library.insert(library.end(), data, data + size);
    if (registerExecutableResources(library.data(), library.size()) != NO_ERROR)
        return 0;
    languageModuleHandle = 0;
    volatile std::size_t total = 0;
    for (ULONG id = 0; id < rf::StringsPerBundle; ++id)
        total = total + std::strlen(ResourceString(id).text);
    registerExecutableResources(nullptr, 0);
    return 0;
}
