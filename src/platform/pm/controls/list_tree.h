// The tree under ListStore: its node and the treap operations on it. Internal to the list
// store (list_store.cpp); every function works on subtrees and indexes within them.
#pragma once

#include "platform/pm/controls/list_store.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

struct ListStore::Node {
    std::string text;            // the item's text as the owner set it
    std::string key;             // the text folded for collation; empty when equal to text
    ULONG handle = 0;            // the item handle the owner attached
    bool selected = false;       // whether the item is selected
    std::uint32_t priority = 0;  // heap order of the treap: a parent's is never lower
    std::size_t count = 1;       // items in this subtree
    std::size_t selections = 0;  // selected items in this subtree
    const Node* first = nullptr; // the item of this subtree that collates first (bounds kept)
    const Node* last = nullptr;  // the item of this subtree that collates last (bounds kept)
    Node* parent = nullptr;      // the node that owns this one; nullptr at the root
    std::unique_ptr<Node> left;  // items before this one
    std::unique_ptr<Node> right; // items after this one

    std::string_view sortKey() const { return key.empty() ? std::string_view(text) : key; }
};

namespace list_tree {

using Node = ListStore::Node;
using NodePtr = std::unique_ptr<Node>;

// Byte-wise comparison of two folded texts (the collation of sorted insertion).
int compareKeys(std::string_view a, std::string_view b);
inline int collateNodes(const Node* a, const Node* b) {
    return compareKeys(a->sortKey(), b->sortKey());
}
inline std::size_t countOf(const NodePtr& n) {
    return n ? n->count : 0;
}
inline std::size_t selectionsOf(const NodePtr& n) {
    return n ? n->selections : 0;
}

// Recomputes a node's counts from its children and, when bounds are kept, its first and last
// items; also sets the children's parent.
void pull(Node* n, bool bounds);
// Recomputes counts and bounds of a whole tree.
void rebuildBounds(Node* n);
// The first k items of t and the rest.
std::pair<NodePtr, NodePtr> split(NodePtr t, std::size_t k, bool bounds);
// All items of a, then all items of b.
NodePtr merge(NodePtr a, NodePtr b, bool bounds);
// t with n inserted as its item k.
NodePtr insertInto(NodePtr t, std::size_t k, NodePtr n, bool bounds);
// t without its item k, which must exist.
NodePtr eraseFrom(NodePtr t, std::size_t k, bool bounds);

// Indexes within t, or ListStore::npos. The bounds versions need the subtrees' bounds; the
// sorted versions need t sorted ascending (firstAfterSorted) or descending (firstBeforeSorted).
std::size_t firstAfter(const Node* t, std::string_view key);
std::size_t firstBefore(const Node* t, std::string_view key);
std::size_t firstAfterSorted(const Node* t, std::string_view key);
std::size_t firstBeforeSorted(const Node* t, std::string_view key);
// The first selected item at index from or after it.
std::size_t firstSelected(const Node* t, std::size_t from);

// Neighbours in list order, or nullptr.
const Node* predecessor(const Node* n);
const Node* successor(const Node* n);

} // namespace list_tree
