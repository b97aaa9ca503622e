// Fuzz target for the profile reader: any file content is read without fault, and what was
// read renders to a text that reads back to exactly the same content.
#include "platform/prf/profile_format.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ProfileData first = parseProfile(text);
    std::string rendered = renderProfile(first);
    ProfileData second = parseProfile(rendered);
    for (const ProfileSection& s : first.sections()) {
        for (const ProfileEntry& e : s.entries) {
            const ProfileEntry* back = second.find(s.name, e.key);
            if (back == nullptr || back->bytes != e.bytes) {
                std::abort();
            }
        }
    }
    if (renderProfile(second) != rendered) {
        std::abort();
    }
    return 0;
}
