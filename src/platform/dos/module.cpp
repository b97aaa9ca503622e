/*
 * Keeps parsed resource libraries in one table keyed by module handle and answers resource queries
 * from it. Loading reads the file, has a ResourceImage check it, and only then gives out a handle;
 * both query functions go through lookUp. The table owns the images, so erasing an entry ends the
 * life of the memory that returned resource pointers refer to.
 */
#include "platform/dos/module.h"

#include "platform/dos/library_file.h"
#include "platform/dos/resource_image.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// The loaded modules by handle; handle 0 is the executable's own library.
struct ModuleTable {
    std::map<HMODULE, std::unique_ptr<ResourceImage>> modules;
    HMODULE nextHandle = 1;
};

ModuleTable& table() {
    static ModuleTable instance;
    return instance;
}

// Copies at most failLength - 1 bytes so that the NUL always fits: with failLength 5, "abcdefg"
// becomes "abcd". A null fileName gives an empty string.
void reportFailName(PSZ failName, ULONG failLength, PCSZ fileName) {
    if (!failName || failLength == 0)
        return;
    std::size_t length = fileName ? std::strlen(fileName) : 0;
    if (length > failLength - 1)
        length = failLength - 1;
    if (length)
        std::memcpy(failName, fileName, length);
    failName[length] = '\0';
}

const ResourceImage* findModule(HMODULE module) {
    auto found = table().modules.find(module);
    return found == table().modules.end() ? nullptr : found->second.get();
}

APIRET lookUp(HMODULE module, ULONG type, ULONG id, ResourceImage::Span& resource) {
    const ResourceImage* image = findModule(module);
    // Handle 0 is valid even when no library is registered for it, so it reports a missing
    // resource, not a bad handle.
    if (!image)
        return module == 0 ? ERROR_RESOURCE_NOT_FOUND : ERROR_INVALID_HANDLE;
    return image->find(type, id, resource) ? NO_ERROR : ERROR_RESOURCE_NOT_FOUND;
}

} // namespace

APIRET DosLoadModule(PSZ failName, ULONG failLength, PCSZ fileName, HMODULE* handle) {
    if (handle)
        *handle = 0;
    APIRET rc = ERROR_INVALID_PARAMETER;
    std::vector<unsigned char> bytes;
    auto image = std::make_unique<ResourceImage>();
    if (fileName && handle &&
        (rc = readLibraryFile(fileName, MaxResourceLibrarySize, bytes)) == NO_ERROR)
        rc = image->parse(std::move(bytes));
    if (rc != NO_ERROR) {
        reportFailName(failName, failLength, fileName);
        return rc;
    }
    ModuleTable& modules = table();
    // After the counter wraps round, it can meet 0, which is reserved for the executable, or
    // handles still loaded; both are skipped.
    while (modules.nextHandle == 0 || modules.modules.count(modules.nextHandle))
        ++modules.nextHandle;
    *handle = modules.nextHandle++;
    modules.modules[*handle] = std::move(image);
    return NO_ERROR;
}

APIRET DosFreeModule(HMODULE module) {
    if (module == 0 || table().modules.erase(module) == 0)
        return ERROR_INVALID_HANDLE;
    return NO_ERROR;
}

APIRET DosGetResource(HMODULE module, ULONG type, ULONG id, PVOID* data) {
    if (!data)
        return ERROR_INVALID_PARAMETER;
    *data = nullptr;
    ResourceImage::Span resource{};
    APIRET rc = lookUp(module, type, id, resource);
    // The pointer leads straight into the image's bytes, without a copy; the cast only fits the
    // PVOID signature, and callers must not write through it.
    if (rc == NO_ERROR)
        *data = const_cast<unsigned char*>(resource.data);
    return rc;
}

APIRET DosQueryResourceSize(HMODULE module, ULONG type, ULONG id, ULONG* size) {
    if (!size)
        return ERROR_INVALID_PARAMETER;
    *size = 0;
    ResourceImage::Span resource{};
    APIRET rc = lookUp(module, type, id, resource);
    if (rc == NO_ERROR)
        *size = static_cast<ULONG>(resource.size);
    return rc;
}

APIRET DosFreeResource(PVOID) {
    return NO_ERROR;
}

APIRET registerExecutableResources(const unsigned char* library, std::size_t size) {
    // The old library goes before the new one is checked, so a failure leaves module 0 empty
    // instead of keeping the earlier resources.
    table().modules.erase(0);
    if (!library || size > MaxResourceLibrarySize)
        return ERROR_BAD_FORMAT;
    auto image = std::make_unique<ResourceImage>();
    APIRET rc = image->parse(std::vector<unsigned char>(library, library + size));
    if (rc == NO_ERROR)
        table().modules[0] = std::move(image);
    return rc;
}
