/*
 * Collects the resources and strings of a script and writes them as one resource file. Resources
 * and strings are stored under their ids with the place they came from, while references to other
 * resources are only noted. finish has to run after the last statement and before serialize: it
 * checks the noted requirements and packs the strings into bundles, which become resources like
 * the others. serialize writes only resources, so strings not yet packed would be left out.
 */
#include "library.h"

#include "platform/dos/resource_format.h"
#include "platform/resource_types.h"

namespace rf = resource_format;

// The key is type and id together, so different types may use the same id. On a duplicate the
// first entry stays, and its location goes into the message.
bool Library::add(Script& script, std::uint32_t type, std::uint32_t id,
                  std::vector<unsigned char> data, const SourceLocation& where) {
    auto [old, added] = resources.emplace(std::make_pair(type, id), Entry{std::move(data), where});
    if (!added)
        return script.fail(where, "duplicate resource id " + std::to_string(id) + " (first at " +
                                      old->second.where.file + ":" +
                                      std::to_string(old->second.where.line) + ")");
    return true;
}

bool Library::addString(Script& script, std::uint32_t id, const std::string& text,
                        const SourceLocation& where) {
    if (text.find('\0') != std::string::npos)
        return script.fail(where, "string " + std::to_string(id) + " contains a NUL byte");
    // The ending NUL counts too: 254 bytes of text make 255, the most that one length byte can
    // hold.
    if (text.size() + 1 > rf::MaxStringEntryLength)
        return script.fail(where, "string " + std::to_string(id) + " is " +
                                      std::to_string(text.size()) +
                                      " bytes long; at most 254 fit its length byte");
    std::vector<unsigned char> bytes(text.begin(), text.end());
    bytes.push_back(0);
    auto [old, added] = strings.emplace(id, Entry{std::move(bytes), where});
    if (!added)
        return script.fail(where, "duplicate string id " + std::to_string(id) + " (first at " +
                                      old->second.where.file + ":" +
                                      std::to_string(old->second.where.line) + ")");
    return true;
}

// Only noted here and looked up in finish, so a statement may name a resource that the script
// defines further down.
void Library::require(std::uint32_t type, std::uint32_t id, const std::string& what,
                      const SourceLocation& where) {
    requirements.push_back({type, id, what, where});
}

void Library::referToHelpPanel(std::uint16_t panel, const SourceLocation& where) {
    panelReferences.push_back({panel, where});
}

bool Library::finish(Script& script) {
    for (const Requirement& r : requirements) {
        if (!find(r.type, r.id))
            return script.fail(r.where, r.what + " does not exist");
    }
    // Strings are in id order, so each bundle's strings come together.
    auto string = strings.begin();
    while (string != strings.end()) {
        // With n strings to a bundle, id n + 3 goes to bundle 2, whose first id is n. Bundle
        // numbers start at 1.
        std::uint32_t bundle = string->first / rf::StringsPerBundle + 1;
        std::uint32_t first = string->first - string->first % rf::StringsPerBundle;
        // Every text of a library is UTF-8 (the script's texts are checked), and says so.
        std::vector<unsigned char> data(rf::CodePageSize, 0);
        rf::writeU16(data.data(), rf::CodePageUtf8);
        SourceLocation where = string->second.where;
        // Each id of the bundle gets an entry, so a string's place gives its id. At least one
        // string is consumed per bundle, which ends the outer loop.
        for (std::uint32_t id = first; id < first + rf::StringsPerBundle; ++id) {
            if (string != strings.end() && string->first == id) {
                data.push_back(static_cast<unsigned char>(string->second.data.size()));
                data.insert(data.end(), string->second.data.begin(), string->second.data.end());
                ++string;
            } else {
                data.push_back(1); // a missing string: only the NUL
                data.push_back(0);
            }
        }
        // Fails if the script has already added a string resource with this bundle's number.
        if (!add(script, RT_STRING, bundle, std::move(data), where))
            return false;
    }
    strings.clear();
    return true;
}

std::vector<unsigned char> Library::serialize() const {
    // The table of entries has a fixed size, so the data can be appended behind it while the
    // entries are filled in.
    std::size_t dataStart = rf::HeaderSize + rf::EntrySize * resources.size();
    std::vector<unsigned char> file(dataStart, 0);
    std::copy(rf::Magic.begin(), rf::Magic.end(), file.begin());
    rf::writeU16(&file[rf::VersionOffset], rf::Version);
    rf::writeU32(&file[rf::CountOffset], static_cast<std::uint32_t>(resources.size()));
    std::size_t entry = rf::HeaderSize;
    for (const auto& [key, resource] : resources) {
        // Each resource starts at a multiple of 4. Data of 5 bytes at offset 40 ends at 45, and
        // the next starts at 48; the stored length stays 5.
        while (file.size() % 4 != 0)
            file.push_back(0);
        rf::writeU32(&file[entry + rf::EntryTypeOffset], key.first);
        rf::writeU32(&file[entry + rf::EntryIdOffset], key.second);
        rf::writeU32(&file[entry + rf::EntryDataOffset], static_cast<std::uint32_t>(file.size()));
        rf::writeU32(&file[entry + rf::EntryLengthOffset],
                     static_cast<std::uint32_t>(resource.data.size()));
        file.insert(file.end(), resource.data.begin(), resource.data.end());
        entry += rf::EntrySize;
    }
    return file;
}

// Gives null when there is no such resource; otherwise the pointer refers to the library's own
// data.
const std::vector<unsigned char>* Library::find(std::uint32_t type, std::uint32_t id) const {
    auto found = resources.find({type, id});
    return found == resources.end() ? nullptr : &found->second.data;
}
