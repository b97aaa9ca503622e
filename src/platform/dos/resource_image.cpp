/*
 * Checks a resource library held in memory and indexes its directory by type and id. parse does
 * all the validation, so find can hand out pointers into the stored bytes without checking bounds
 * again. These pointers hold until the next parse or the end of the image.
 */
#include "platform/dos/resource_image.h"

#include "platform/dos/errors.h"
#include "platform/dos/resource_format.h"

#include <algorithm>

namespace rf = resource_format;

namespace {

bool headerIsSound(const std::vector<unsigned char>& bytes, std::uint64_t& count) {
    if (bytes.size() < rf::HeaderSize || bytes.size() > MaxResourceLibrarySize)
        return false;
    if (!std::equal(rf::Magic.begin(), rf::Magic.end(), bytes.begin()))
        return false;
    if (rf::readU16(&bytes[rf::VersionOffset]) != rf::Version ||
        rf::readU16(&bytes[rf::VersionOffset + 2]) != 0)
        return false;
    count = rf::readU32(&bytes[rf::CountOffset]);
    // count is 64 bits wide, so the product cannot wrap for any u32 value; 3 entries need at least
    // 16 + 48 = 64 bytes.
    return rf::HeaderSize + count * rf::EntrySize <= bytes.size();
}

} // namespace

APIRET ResourceImage::parse(std::vector<unsigned char> input) {
    bytes.clear();
    index.clear();
    std::uint64_t count = 0;
    if (!headerIsSound(input, count))
        return ERROR_BAD_FORMAT;
    const std::uint64_t dataStart = rf::HeaderSize + count * rf::EntrySize;
    const std::uint64_t size = input.size();
    // Entries are collected locally and stored only after the last one passes; since the members
    // were cleared first, a failed parse leaves the image empty.
    decltype(index) entries;
    for (std::uint64_t i = 0; i < count; ++i) {
        const unsigned char* entry = &input[rf::HeaderSize + i * rf::EntrySize];
        std::uint64_t offset = rf::readU32(entry + rf::EntryDataOffset);
        std::uint64_t length = rf::readU32(entry + rf::EntryLengthOffset);
        // Testing offset > size first keeps size - offset from wrapping below zero. In a 100-byte
        // file, offset 90 allows a length up to 10.
        if (offset < dataStart || offset > size || length > size - offset)
            return ERROR_BAD_FORMAT;
        auto key = std::make_pair(ULONG(rf::readU32(entry + rf::EntryTypeOffset)),
                                  ULONG(rf::readU32(entry + rf::EntryIdOffset)));
        // emplace refuses a key already present, so a repeated type and id rejects the whole
        // library.
        if (!entries.emplace(key, std::make_pair(offset, length)).second)
            return ERROR_BAD_FORMAT;
    }
    bytes = std::move(input);
    index = std::move(entries);
    return NO_ERROR;
}

bool ResourceImage::find(ULONG type, ULONG id, Span& resource) const {
    auto found = index.find({type, id});
    if (found == index.end())
        return false;
    resource = {bytes.data() + found->second.first, found->second.second};
    return true;
}

std::vector<std::pair<ULONG, ULONG>> ResourceImage::resources() const {
    std::vector<std::pair<ULONG, ULONG>> keys;
    keys.reserve(index.size());
    for (const auto& entry : index)
        keys.push_back(entry.first);
    return keys;
}
