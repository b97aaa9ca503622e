/*
 * Finds list items by their text through an open-addressed hash table with one slot for each
 * distinct text. A slot holds an item id or, when groupBit is set, the number of a group listing
 * the items that share the text in list order. The texts stay in the ListTree, so calls that
 * compare texts or order need a tree in which the indexed items are still present with the texts
 * they were indexed under. A value of 0 marks an empty slot, and at least one must remain for
 * probing to end.
 */
#include "platform/pm/controls/text_index.h"

#include <algorithm>
#include <cassert>
#include <cstring>

// A fast hash of bytes, eight at a time (a multiply-xorshift mix; not for hostile input, which
// can cost time here but never correctness).
std::uint32_t TextIndex::hashOf(std::string_view text) {
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
    // Starting from the length tells apart texts that differ only in trailing zero bytes, since
    // the tail is padded with zeros.
    std::uint64_t h = text.size() * k;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // memcpy reads the word without requiring the text to be aligned.
        std::memcpy(&word, text.data() + i, 8);
        h = (h ^ word) * k;
        h ^= h >> 29;
    }
    std::uint64_t tail = 0;
    if (i < text.size()) // an empty view may have no data at all
        std::memcpy(&tail, text.data() + i, text.size() - i);
    h = (h ^ tail) * k;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

// For example, hash 0x80000000 in a table of 16 slots gives slot 8.
std::size_t TextIndex::home(std::uint32_t hash) const {
    // Maps the hash onto any table size with one multiplication.
    return static_cast<std::size_t>((std::uint64_t(hash) * slots_.size()) >> 32);
}

TextIndex::ItemId TextIndex::firstOf(const Slot& slot) const {
    return (slot.value & groupBit) ? groups_[slot.value & ~groupBit].front() : slot.value;
}

// Stops at the text's slot or at the empty slot where it would go. Comparing the stored hash first
// avoids most text reads; the text comparison settles equal hashes.
std::size_t TextIndex::probe(std::string_view text, std::uint32_t hash,
                             const ListTree& tree) const {
    std::size_t slot = home(hash);
    while (slots_[slot].value != 0 &&
           (slots_[slot].hash != hash || tree.text(firstOf(slots_[slot])) != text))
        slot = next(slot);
    return slot;
}

std::span<const TextIndex::ItemId> TextIndex::find(std::string_view text, std::uint32_t hash,
                                                   const ListTree& tree) const {
    // Also covers a table with no slots, which probe could not index.
    if (used_ == 0)
        return {};
    const Slot& slot = slots_[probe(text, hash, tree)];
    if (slot.value == 0)
        return {};
    if (slot.value & groupBit)
        return groups_[slot.value & ~groupBit];
    // The span points into the slot itself, so it must not be used after the index changes.
    return {&slot.value, 1};
}

// Gives the first item with the text, or nil, and leaves in where the slot that addAt can fill. A
// rehash in between makes that position stale.
TextIndex::ItemId TextIndex::lookup(std::string_view text, std::uint32_t hash, const ListTree& tree,
                                    std::size_t& where) const {
    assert(used_ < slots_.size());
    where = probe(text, hash, tree);
    return slots_[where].value == 0 ? list_tree::nil : firstOf(slots_[where]);
}

// Never grows the table, so room must be reserved before the lookup that supplied the position.
void TextIndex::addAt(std::size_t where, ItemId id, std::uint32_t hash) {
    assert(slots_[where].value == 0 && used_ + 1 < slots_.size());
    slots_[where] = {hash, id};
    ++used_;
}

// items is the total to hold, not an addition. For 100 items the table grows to 134 slots, keeping
// it at most three quarters full.
void TextIndex::reserve(std::size_t items) {
    if (items * 4 > slots_.size() * 3)
        rehash(items * 4 / 3 + 1);
}

// Reinserts by stored hash without reading any text: the entries have distinct texts, so each just
// takes the first empty slot from its home.
void TextIndex::rehash(std::size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    for (const Slot& s : old) {
        if (s.value == 0)
            continue;
        std::size_t slot = home(s.hash);
        while (slots_[slot].value != 0)
            slot = next(slot);
        slots_[slot] = s;
    }
}

void TextIndex::add(ItemId id, const ListTree& tree) {
    // With 12 of 16 slots used, the next add makes 52 > 48 and grows the table to 24. This comes
    // before the probe, whose slot a rehash would invalidate.
    if ((used_ + 1) * 4 > slots_.size() * 3)
        rehash(std::max<std::size_t>(16, slots_.size() * 3 / 2));
    const std::string_view text = tree.text(id);
    const std::uint32_t hash = hashOf(text);
    Slot& slot = slots_[probe(text, hash, tree)];
    if (slot.value != 0) {
        joinGroup(slot, id, tree);
        return;
    }
    slot = {hash, id};
    ++used_;
}

// Call this while the tree still holds the item, its text and its position; all of them are needed
// to find the entry.
void TextIndex::remove(ItemId id, const ListTree& tree) {
    const std::size_t at = probe(tree.text(id), hashOf(tree.text(id)), tree);
    Slot& slot = slots_[at];
    assert(slot.value != 0);
    if (slot.value & groupBit) {
        leaveGroup(slot, id, tree);
        return;
    }
    assert(slot.value == id);
    eraseSlot(at);
}

// Backward-shift deletion: entries after the hole that may sit in it move up, so that no
// probe sequence is broken and no tombstones pile up.
void TextIndex::eraseSlot(std::size_t hole) {
    --used_;
    for (std::size_t slot = next(hole);; slot = next(slot)) {
        if (slots_[slot].value == 0)
            break;
        // With 16 slots, a hole at 14 and an entry at 1, a home of 15 keeps the entry in place,
        // while a home of 13 moves it into the hole.
        const std::size_t want = home(slots_[slot].hash);
        // The entry may fill the hole unless its home lies cyclically in (hole, slot].
        const bool homeAfterHole =
            hole <= slot ? (want > hole && want <= slot) : (want > hole || want <= slot);
        if (!homeAfterHole) {
            slots_[hole] = slots_[slot];
            hole = slot;
        }
    }
    slots_[hole] = Slot{};
}

void TextIndex::joinGroup(Slot& slot, ItemId id, const ListTree& tree) {
    if (!(slot.value & groupBit)) {
        std::uint32_t g;
        if (!freeGroups_.empty()) {
            g = freeGroups_.back();
            freeGroups_.pop_back();
        } else {
            g = static_cast<std::uint32_t>(groups_.size());
            groups_.emplace_back();
        }
        // The first duplicate turns a plain slot into a group, starting with the item already
        // there. The slot's hash stays valid because the texts are equal.
        groups_[g].assign(1, slot.value);
        slot.value = g | groupBit;
    }
    // Taken only now, since emplace_back above may move the groups.
    std::vector<ItemId>& ids = groups_[slot.value & ~groupBit];
    // The new item must already have its place in the tree, because the binary search orders ids
    // by their current index.
    const std::size_t index = tree.indexOf(id);
    const auto pos = std::lower_bound(ids.begin(), ids.end(), index,
                                      [&](ItemId a, std::size_t i) { return tree.indexOf(a) < i; });
    ids.insert(pos, id);
}

void TextIndex::leaveGroup(Slot& slot, ItemId id, const ListTree& tree) {
    const std::uint32_t g = slot.value & ~groupBit;
    std::vector<ItemId>& ids = groups_[g];
    const std::size_t index = tree.indexOf(id);
    const auto pos = std::lower_bound(ids.begin(), ids.end(), index,
                                      [&](ItemId a, std::size_t i) { return tree.indexOf(a) < i; });
    assert(pos != ids.end() && *pos == id);
    ids.erase(pos);
    // A group shrinks back to a plain id at one member, so groups hold at least two. The id is
    // copied out before the vector is emptied, and the number is kept for reuse.
    if (ids.size() == 1) {
        slot.value = ids.front();
        std::vector<ItemId>().swap(ids);
        freeGroups_.push_back(g);
    }
}

void TextIndex::clear() {
    std::vector<Slot>().swap(slots_);
    used_ = 0;
    std::vector<std::vector<ItemId>>().swap(groups_);
    std::vector<std::uint32_t>().swap(freeGroups_);
}
