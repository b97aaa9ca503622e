// The profile handle table and the profile functions over it.
#include "platform/prf/prf.h"

#include "platform/decimal_text.h"
#include "platform/prf/profile_data.h"
#include "platform/prf/profile_file.h"
#include "platform/prf/profile_format.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

// One open profile. The file is not held open between calls: its content lives in data, and path
// is where PrfCloseProfile writes it back.
struct OpenProfile {
    std::string path;
    ProfileData data;
    bool changed = false; // something was written since opening
};

// A function-local static, so the table is built on first use, even if that happens during static
// initialisation elsewhere.
std::map<HINI, std::unique_ptr<OpenProfile>>& profiles() {
    static std::map<HINI, std::unique_ptr<OpenProfile>> table;
    return table;
}

// Starts at 1 because 0 is the failure result of PrfOpenProfile. Closing a profile does not give
// its number back.
HINI nextHandle = 1;

OpenProfile* lookup(HINI handle) {
    auto it = profiles().find(handle);
    return it == profiles().end() ? nullptr : it->second.get();
}

// The pointer leads into the profile's own entries, so it must not be kept across a write to the
// profile or its closing.
const ProfileEntry* lookupEntry(HINI handle, PCSZ section, PCSZ key) {
    OpenProfile* p = lookup(handle);
    if (p == nullptr || section == nullptr || key == nullptr) {
        return nullptr;
    }
    return p->data.find(section, key);
}

// Both write functions end here. Names are checked before anything is stored, since renderProfile
// writes them out unescaped. Changes stay in memory until PrfCloseProfile.
BOOL store(HINI handle, PCSZ section, PCSZ key, const void* data, ULONG length, bool asText) {
    OpenProfile* p = lookup(handle);
    if (p == nullptr || section == nullptr || key == nullptr || !isValidSectionName(section) ||
        !isValidKeyName(key)) {
        return FALSE;
    }
    if (data == nullptr) {
        // remove stands first in the || so that it runs even when changed is already true.
        // Removing an absent key succeeds without marking the profile as changed.
        p->changed = p->data.remove(section, key) || p->changed;
        return TRUE;
    }
    p->data.set(section, key, std::string_view(static_cast<const char*>(data), length), asText);
    p->changed = true;
    return TRUE;
}

// Leading blanks, optional sign, decimal digits (what follows them does not count); false when
// no digit follows. Numbers from -2^31 to 2^32 - 1 are taken as their 32 bits; beyond, the
// result stays at -2^31 or 0xFFFFFFFF rather than wrapping round to some small value.
bool parseDecimal(std::string_view s, LONG& result) {
    DecimalPrefix number = readDecimal(s);
    if (number.length == 0) {
        return false;
    }
    // For example, 3000000000 is in range and its 32 bits read as -1294967296, while 5000000000 is
    // held at 4294967295 and reads as -1.
    std::int64_t value = std::clamp<std::int64_t>(number.value, INT32_MIN, UINT32_MAX);
    result = static_cast<LONG>(static_cast<ULONG>(value));
    return true;
}

} // namespace

HINI PrfOpenProfile(HAB, PCSZ fileName) {
    if (fileName == nullptr || *fileName == '\0') {
        return 0;
    }
    auto profile = std::make_unique<OpenProfile>();
    profile->path = fileName;
    std::string content;
    // The handle is given out only after the file was read, so a failed open leaves nothing in the
    // table.
    if (readOrCreateProfileFile(profile->path, content) == ProfileFileState::Failed) {
        return 0;
    }
    profile->data = parseProfile(content);
    HINI handle = nextHandle++;
    profiles().emplace(handle, std::move(profile));
    return handle;
}

BOOL PrfCloseProfile(HINI handle) {
    auto it = profiles().find(handle);
    if (it == profiles().end()) {
        return FALSE;
    }
    // The profile leaves the table before the file is written. The handle is therefore gone even
    // when writing fails, and the caller cannot retry with it.
    std::unique_ptr<OpenProfile> p = std::move(it->second);
    profiles().erase(it);
    // A profile that was only read leaves its file untouched.
    if (!p->changed) {
        return TRUE;
    }
    return replaceProfileFile(p->path, renderProfile(p->data)) ? TRUE : FALSE;
}

LONG PrfQueryProfileInt(HINI handle, PCSZ section, PCSZ key, LONG defaultValue) {
    const ProfileEntry* e = lookupEntry(handle, section, key);
    LONG value;
    if (e == nullptr || !parseDecimal(e->bytes, value)) {
        return defaultValue;
    }
    return value;
}

BOOL PrfQueryProfileSize(HINI handle, PCSZ section, PCSZ key, ULONG* size) {
    const ProfileEntry* e = lookupEntry(handle, section, key);
    if (e == nullptr || size == nullptr) {
        return FALSE;
    }
    *size = static_cast<ULONG>(e->bytes.size());
    return TRUE;
}

BOOL PrfQueryProfileData(HINI handle, PCSZ section, PCSZ key, PVOID buffer, ULONG* size) {
    if (size == nullptr) {
        return FALSE;
    }
    const ProfileEntry* e = lookupEntry(handle, section, key);
    // A null buffer is accepted with *size 0; the call then returns TRUE only if the stored value
    // is empty.
    if (e == nullptr || (buffer == nullptr && *size > 0)) {
        *size = 0;
        return FALSE;
    }
    // With *size 4 and a stored value of 10 bytes, 4 bytes are copied, *size stays 4 and the
    // result is FALSE.
    ULONG n = std::min<ULONG>(*size, static_cast<ULONG>(e->bytes.size()));
    // Skipped for zero bytes, as buffer may then be null, which memcpy does not permit.
    if (n > 0) {
        std::memcpy(buffer, e->bytes.data(), n);
    }
    *size = n;
    return n == e->bytes.size() ? TRUE : FALSE;
}

ULONG PrfQueryProfileString(HINI handle, PCSZ section, PCSZ key, PCSZ defaultText, PVOID buffer,
                            ULONG size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    const ProfileEntry* e = lookupEntry(handle, section, key);
    std::string_view text = e != nullptr ? std::string_view(e->bytes)
                                         : std::string_view(defaultText ? defaultText : "");
    // Values written as data may hold no NUL at all; find then gives npos and substr keeps the
    // whole value.
    text = text.substr(0, text.find('\0'));
    // Leaves room for the NUL: with size 4, "hello" becomes "hel" and the result is 4.
    ULONG n = std::min<ULONG>(size - 1, static_cast<ULONG>(text.size()));
    char* out = static_cast<char*>(buffer);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return n + 1;
}

BOOL PrfWriteProfileData(HINI handle, PCSZ section, PCSZ key, const void* data, ULONG length) {
    return store(handle, section, key, data, length, false);
}

BOOL PrfWriteProfileString(HINI handle, PCSZ section, PCSZ key, PCSZ text) {
    if (text == nullptr) {
        // Handled apart because strlen cannot take a null pointer; store treats the null data as a
        // removal.
        return store(handle, section, key, nullptr, 0, true);
    }
    // The NUL is counted in the length, so "ab" is stored as 3 bytes.
    return store(handle, section, key, text, static_cast<ULONG>(std::strlen(text) + 1), true);
}
