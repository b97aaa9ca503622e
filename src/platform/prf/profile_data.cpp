/*
 * Holds a profile as a vector of sections, each with a vector of entries, and finds both by name
 * through hash maps that give positions in those vectors. The vectors carry the order used for
 * writing the file, the maps only serve lookup. Both must change together: set appends to the two
 * in step, and remove rebuilds the map whose positions have shifted. Pointers handed out lead into
 * the vectors, so a later set or remove can invalidate them.
 */
#include "platform/prf/profile_data.h"

const ProfileSection* ProfileData::findSection(std::string_view section) const {
    auto it = index_.find(std::string(section));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

ProfileSection* ProfileData::findSection(std::string_view section) {
    auto it = index_.find(std::string(section));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

const ProfileEntry* ProfileData::find(std::string_view section, std::string_view key) const {
    const ProfileSection* s = findSection(section);
    if (s == nullptr) {
        return nullptr;
    }
    auto it = s->index.find(std::string(key));
    return it == s->index.end() ? nullptr : &s->entries[it->second];
}

void ProfileData::set(std::string_view section, std::string_view key, std::string_view bytes,
                      bool asText) {
    ProfileSection* s = findSection(section);
    if (s == nullptr) {
        // The position must be taken before push_back, while size() is still the index the new
        // section will get.
        index_.emplace(std::string(section), sections_.size());
        sections_.push_back(ProfileSection{std::string(section), {}, {}});
        s = &sections_.back();
    }
    auto it = s->index.find(std::string(key));
    if (it != s->index.end()) {
        // An existing key is overwritten in place, so it keeps its position in the file.
        ProfileEntry& e = s->entries[it->second];
        e.bytes.assign(bytes);
        e.asText = asText;
        return;
    }
    s->index.emplace(std::string(key), s->entries.size());
    s->entries.push_back(ProfileEntry{std::string(key), std::string(bytes), asText});
}

bool ProfileData::remove(std::string_view section, std::string_view key) {
    ProfileSection* s = findSection(section);
    if (s == nullptr) {
        return false;
    }
    auto it = s->index.find(std::string(key));
    if (it == s->index.end()) {
        return false;
    }
    s->entries.erase(s->entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Entries behind the erased one moved down by one, so their positions are recomputed: with A,
    // B, C at 0, 1, 2, removing B puts C at 1.
    s->index.clear();
    for (std::size_t i = 0; i < s->entries.size(); ++i) {
        s->index.emplace(s->entries[i].key, i);
    }
    if (s->entries.empty()) {
        // The name is looked up before the erase, which leaves s no longer pointing at this
        // section. The positions of the later sections are then rebuilt in the same way.
        sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(index_[s->name]));
        index_.clear();
        for (std::size_t i = 0; i < sections_.size(); ++i) {
            index_.emplace(sections_[i].name, i);
        }
    }
    return true;
}
