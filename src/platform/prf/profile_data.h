// The content of one profile in memory: sections of keys with byte values, in the order in
// which each was first stored.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct ProfileEntry {
    std::string key;
    std::string bytes; // the value; a string value ends with its NUL
    bool asText;       // written as a string, rendered in the quoted form
};

struct ProfileSection {
    std::string name;
    std::vector<ProfileEntry> entries;
    std::unordered_map<std::string, std::size_t> index; // key -> position in entries
};

class ProfileData {
public:
    // The entry, or nullptr.
    const ProfileEntry* find(std::string_view section, std::string_view key) const;
    // Stores the value; a new key goes to the end of its section, a new section to the end.
    void set(std::string_view section, std::string_view key, std::string_view bytes, bool asText);
    // Removes the key; a section left empty disappears. Returns whether the key existed.
    bool remove(std::string_view section, std::string_view key);

    const std::vector<ProfileSection>& sections() const { return sections_; }

private:
    ProfileSection* findSection(std::string_view section);
    const ProfileSection* findSection(std::string_view section) const;

    std::vector<ProfileSection> sections_;
    std::unordered_map<std::string, std::size_t> index_; // section -> position in sections_
};
