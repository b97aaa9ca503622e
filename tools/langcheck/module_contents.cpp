/*
 * Loads a library file into memory, parses it as a resource image and sorts its contents by type
 * into the maps of ModuleContents. readModule drives the work: it walks the image's list of types
 * and ids and hands each resource to readResource, which decodes it through take or, for strings,
 * through readBundle. The first resource found damaged ends the reading, and its kind and id go
 * into the reason.
 */
#include "module_contents.h"

#include "platform/dos/resource_format.h"
#include "platform/dos/resource_image.h"
#include "platform/resource_types.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace rf = resource_format;

namespace {

bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The strings of bundle `number` (ids from (number - 1) * 16); false when it is damaged.
bool readBundle(ULONG number, const ResourceImage::Span& bundle,
                std::map<ULONG, std::string>& strings) {
    std::size_t pos = rf::CodePageSize;
    // The number must be at least 1, which readResource checks, because the unsigned subtraction
    // would wrap at 0. Bundle 3 starts at id (3 - 1) * 16 = 32.
    const ULONG first = (number - 1) * rf::StringsPerBundle;
    for (ULONG index = 0; index < rf::StringsPerBundle; ++index) {
        if (pos >= bundle.size)
            return false;
        const std::size_t length = bundle.data[pos];
        // The length byte counts the text and its NUL, so 0 is damaged. With pos 2 and length 3
        // the string takes bytes 3 to 5, and byte 5 must be 0. The size test stands before the NUL
        // test to keep that read inside the bundle.
        if (length == 0 || pos + 1 + length > bundle.size || bundle.data[pos + length] != 0)
            return false;
        if (length > 1)
            strings[first + index] =
                std::string(reinterpret_cast<const char*>(bundle.data + pos + 1), length - 1);
        pos += 1 + length;
    }
    return true;
}

// An empty optional is a decoder's report of damage; the map then stays as it was.
template <class T> bool take(std::optional<T> decoded, std::map<ULONG, T>& into, ULONG id) {
    if (!decoded)
        return false;
    into[id] = std::move(*decoded);
    return true;
}

// Decodes one resource into the module; false when it is damaged.
bool readResource(ULONG type, ULONG id, const ResourceImage::Span& data, ModuleContents& module) {
    const ByteSpan bytes(data.data, data.size);
    switch (type) {
    case RT_STRING:
        return id > 0 && readBundle(id, data, module.strings);
    case RT_DIALOG:
        return take(decodeDialog(bytes), module.dialogs, id);
    case RT_MENU:
        return take(decodeMenu(bytes), module.menus, id);
    case RT_ACCELTABLE:
        return take(decodeAccelTable(bytes), module.accelTables, id);
    // Other types are not decoded and so cannot be damaged here, but readModule still lists them
    // in module.resources.
    default:
        return true;
    }
}

} // namespace

bool readModule(const std::string& path, ModuleContents& module, std::string& reason) {
    // Clears what an earlier call left. After a failure the module keeps its name and whatever was
    // decoded before the damaged resource.
    module = ModuleContents{};
    module.name = std::filesystem::path(path).filename().string();
    std::vector<unsigned char> bytes;
    if (!readFile(path, bytes)) {
        reason = "cannot read " + path;
        return false;
    }
    ResourceImage image;
    if (image.parse(std::move(bytes)) != 0) {
        reason = path + " is not a resource library";
        return false;
    }
    for (const auto& [type, id] : image.resources()) {
        ResourceImage::Span data{};
        image.find(type, id, data);
        if (!readResource(type, id, data, module)) {
            reason =
                path + ": " + resourceKindName(type) + " " + std::to_string(id) + " is damaged";
            return false;
        }
        if (type != RT_STRING)
            module.resources.insert({type, id});
    }
    return true;
}

std::string resourceKindName(ULONG type) {
    switch (type) {
    case RT_POINTER:
        return "pointer";
    case RT_BITMAP:
        return "bitmap";
    case RT_MENU:
        return "menu";
    case RT_DIALOG:
        return "dialog";
    case RT_STRING:
        return "string bundle";
    case RT_ACCELTABLE:
        return "accelerator table";
    case RT_HELPTABLE:
        return "help table";
    case RT_HELPSUBTABLE:
        return "help subtable";
    default:
        return "resource of type " + std::to_string(type);
    }
}
