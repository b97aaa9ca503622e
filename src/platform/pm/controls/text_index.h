// The hash index of a list's texts: finds the items of an exact, case-sensitive text in O(1).
// An open-addressing table of 8-byte slots (the text's hash and an item id), kept at most
// three quarters full; a text held by several items maps to a group of their ids in list
// order instead. Internal to the list store.
#pragma once

#include "platform/pm/controls/list_tree.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class TextIndex {
public:
    using ItemId = list_tree::ItemId;
    using ListTree = list_tree::ListTree;

    static std::uint32_t hashOf(std::string_view text);

    // The linked items whose text is `text`, in list order; empty when there are none.
    std::span<const ItemId> find(std::string_view text, const ListTree& tree) const {
        return find(text, hashOf(text), tree);
    }
    std::span<const ItemId> find(std::string_view text, std::uint32_t hash,
                                 const ListTree& tree) const;
    // A batch's single probe for a text of hash `hash`: its first item, or 0 with `where` set
    // to the slot that addAt fills with the text's first item (nothing may be added between
    // the two, and reserve() must have made room).
    ItemId lookup(std::string_view text, std::uint32_t hash, const ListTree& tree,
                  std::size_t& where) const;
    void addAt(std::size_t where, ItemId id, std::uint32_t hash);
    // Adds an item of the tree. An item whose text is already indexed must be linked, so that
    // its place among the others is known.
    void add(ItemId id, const ListTree& tree);
    // Removes an indexed item; it must still be linked when others share its text.
    void remove(ItemId id, const ListTree& tree);
    // Sizes the table for `items` entries at once (a batch).
    void reserve(std::size_t items);
    void clear();

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t value = 0; // an item id; with groupBit, a group; 0: empty
    };
    static constexpr std::uint32_t groupBit = 1u << 31;

    std::size_t home(std::uint32_t hash) const;
    std::size_t next(std::size_t slot) const { return slot + 1 == slots_.size() ? 0 : slot + 1; }
    ItemId firstOf(const Slot& slot) const;
    // The slot holding text, or the empty slot where it would go.
    std::size_t probe(std::string_view text, std::uint32_t hash, const ListTree& tree) const;
    void rehash(std::size_t capacity);
    void eraseSlot(std::size_t slot);
    void joinGroup(Slot& slot, ItemId id, const ListTree& tree);
    void leaveGroup(Slot& slot, ItemId id, const ListTree& tree);

    std::vector<Slot> slots_;
    std::size_t used_ = 0;                    // slots holding a text
    std::vector<std::vector<ItemId>> groups_; // ids of one text, in list order
    std::vector<std::uint32_t> freeGroups_;   // groups to reuse
};
