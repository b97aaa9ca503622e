#include "base/resource_string.h"

#include "base/globals.h"
#include "platform/dos/module.h"
#include "platform/dos/resource_format.h"

namespace rf = resource_format;

namespace {

// The text of entry `index` of a bundle of `size` bytes, or nullptr when the bundle ends
// before that entry does, or the entry's last byte is not its NUL.
const char* bundleEntry(const unsigned char* bundle, ULONG size, ULONG index) {
    std::size_t pos = rf::CodePageSize;
    for (ULONG skipped = 0; skipped < index; ++skipped) {
        if (pos >= size)
            return nullptr;
        pos += 1 + std::size_t(bundle[pos]);
    }
    if (pos >= size)
        return nullptr;
    std::size_t length = bundle[pos];
    if (length == 0 || pos + 1 + length > size || bundle[pos + length] != 0)
        return nullptr;
    return reinterpret_cast<const char*>(bundle + pos + 1);
}

} // namespace

ResourceString::ResourceString(ULONG id) : id(id), resource(nullptr), text("") {
    PVOID bundle = nullptr;
    ULONG size = 0;
    ULONG number = id / rf::StringsPerBundle + 1;
    if (DosGetResource(languageModuleHandle, RT_STRING, number, &bundle) != NO_ERROR ||
        DosQueryResourceSize(languageModuleHandle, RT_STRING, number, &size) != NO_ERROR)
        return;
    resource = bundle;
    const char* entry =
        bundleEntry(static_cast<const unsigned char*>(bundle), size, id % rf::StringsPerBundle);
    if (entry)
        text = entry;
}
