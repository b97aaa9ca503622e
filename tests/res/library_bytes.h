// Hand-built resource library files for tests: exact bytes, so that each damage is one edit.
#pragma once

#include "platform/dos/resource_format.h"

#include <cstdint>
#include <string>
#include <vector>

struct TestResource {
    std::uint32_t type;
    std::uint32_t id;
    std::vector<unsigned char> data;
};

// A sound library holding the resources in the given order, data packed without gaps.
inline std::vector<unsigned char> libraryBytes(const std::vector<TestResource>& resources) {
    namespace rf = resource_format;
    std::vector<unsigned char> file(rf::HeaderSize + rf::EntrySize * resources.size(), 0);
    std::copy(rf::Magic.begin(), rf::Magic.end(), file.begin());
    rf::writeU16(&file[rf::VersionOffset], rf::Version);
    rf::writeU32(&file[rf::CountOffset], std::uint32_t(resources.size()));
    std::size_t entry = rf::HeaderSize;
    for (const TestResource& resource : resources) {
        rf::writeU32(&file[entry + rf::EntryTypeOffset], resource.type);
        rf::writeU32(&file[entry + rf::EntryIdOffset], resource.id);
        rf::writeU32(&file[entry + rf::EntryDataOffset], std::uint32_t(file.size()));
        rf::writeU32(&file[entry + rf::EntryLengthOffset], std::uint32_t(resource.data.size()));
        file.insert(file.end(), resource.data.begin(), resource.data.end());
        entry += rf::EntrySize;
    }
    return file;
}

inline std::vector<unsigned char> bytesOf(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}
