// The items of a list store in list order: a treap keyed by position over a pool of 32-byte
// nodes named by 32-bit ids, with the texts in one TextArena. Subtrees know their item count
// and their number of selected items; while `keepBounds` is set they also know the items that
// collate first and last in them. Internal to the list store (list_store.cpp, list_batch.cpp).
#pragma once

#include "platform/os2types.h"
#include "platform/pm/controls/text_arena.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace list_tree {

using ItemId = std::uint32_t;
constexpr ItemId nil = 0; // slot 0 is an empty subtree, count 0
constexpr std::size_t npos = static_cast<std::size_t>(-1);
constexpr std::uint64_t maxItems = 0x7FFFFFFE; // ids keep the top bit free (text index)

// A text as sorted insertion compares it: byte-wise, ASCII letters without case. `upper` says
// whether it holds an ASCII capital; two texts without one compare with memcmp.
struct Key {
    std::string_view text;
    bool upper;
};
bool hasUpper(std::string_view text);
int collate(std::string_view a, std::string_view b);
int compareKeys(Key a, Key b);

struct Node {
    ItemId left = nil, right = nil;
    ItemId parent = nil;          // nil at the root; the next free slot while the slot is free
    std::uint32_t count = 0;      // items in this subtree; 0 marks a free slot
    std::uint32_t selections = 0; // selected items in this subtree
    std::uint32_t offset = 0;     // the text in the arena
    std::uint32_t bits = 0;       // the text's length, and the flags below
    ULONG handle = 0;             // the item handle the owner attached

    static constexpr std::uint32_t selectedBit = 1u << 31;
    static constexpr std::uint32_t upperBit = 1u << 30;
    static constexpr std::uint32_t lengthMask = upperBit - 1;
    std::uint32_t length() const { return bits & lengthMask; }
    bool selected() const { return (bits & selectedBit) != 0; }
    bool upper() const { return (bits & upperBit) != 0; }
};
static_assert(sizeof(Node) == 32);

class ListTree {
public:
    ListTree();

    std::size_t size() const { return nodes_[root_].count; }
    ItemId root() const { return root_; }
    const Node& node(ItemId id) const { return nodes_[id]; }
    std::string_view text(ItemId id) const {
        return texts_.view(nodes_[id].offset, nodes_[id].length());
    }
    Key key(ItemId id) const { return {text(id), nodes_[id].upper()}; }
    int compare(ItemId a, ItemId b) const { return compareKeys(key(a), key(b)); }

    // Whether `items` more items with `bytes` more text fit (32-bit ids and offsets).
    bool canAdd(std::uint64_t items, std::uint64_t bytes) const;
    // Room for `items` more nodes and `bytes` more text, so a batch allocates once.
    void reserve(std::size_t items, std::uint64_t bytes);
    // Whether text lies in the tree's own text block (and may move when the block grows).
    bool holds(std::string_view text) const { return texts_.holds(text); }
    // A new item outside the tree (handle 0, not selected); text must not lie in the block.
    ItemId make(std::string_view text);
    // Links a made item in as item k of the list (k <= size()).
    void insertAt(std::size_t k, ItemId id);
    // Unlinks item k (which must exist) and frees its slot; returns its id.
    ItemId eraseAt(std::size_t k);
    // The whole list anew from ids in list order (linked ones and made ones): linear.
    void rebuild(std::span<const ItemId> order);
    void clear();

    ItemId at(std::size_t k) const;       // nil when out of range
    std::size_t indexOf(ItemId id) const; // id must be linked
    ItemId predecessor(ItemId id) const;  // neighbours in list order, or nil
    ItemId successor(ItemId id) const;
    std::vector<ItemId> inOrder() const; // every linked id in list order

    void setText(ItemId id, std::string_view text);
    void setHandle(ItemId id, ULONG handle) { nodes_[id].handle = handle; }
    void setSelected(ItemId id, bool selected);

    // Subtree bounds: from now on (an O(n) pass), until clear().
    bool keepsBounds() const { return keepBounds_; }
    void startBounds();

    // The index of the first item that collates after key (before it when descending), or
    // npos. firstBeyond needs keepsBounds(); firstBeyondSorted a list sorted that way, and
    // costs one collation per level.
    std::size_t firstBeyond(Key key, bool descending) const;
    std::size_t firstBeyondSorted(Key key, bool descending) const;
    // The first selected item at index from or after it, or npos.
    std::size_t firstSelected(std::size_t from) const;

private:
    struct Bounds {
        ItemId first = nil, last = nil;
    };
    void pull(ItemId n);
    void pullAll(ItemId n);
    void refreshPath(ItemId n);
    std::pair<ItemId, ItemId> split(ItemId t, std::size_t k);
    ItemId merge(ItemId a, ItemId b);
    ItemId insertInto(ItemId t, std::size_t k, ItemId n);
    ItemId eraseFrom(ItemId t, std::size_t k);
    std::size_t firstBeyond(ItemId t, Key key, int sign) const;
    std::size_t firstSelected(ItemId t, std::size_t from) const;
    void freeSlot(ItemId id);
    void growSlots();
    void compactTexts();

    std::vector<Node> nodes_;    // slot 0 is nil
    std::vector<Bounds> bounds_; // per slot while bounds are kept
    bool keepBounds_ = false;
    ItemId root_ = nil;
    ItemId freeSlots_ = nil; // first free slot, chained through `parent`
    TextArena texts_;
};

} // namespace list_tree
