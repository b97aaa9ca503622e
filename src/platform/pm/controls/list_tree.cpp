/*
 * Keeps a list whose items are inserted, erased and found by position, with work that follows the
 * tree's height and not the list's length. Changes descend from the root by subtree counts, relink
 * children and call pull on the way back, so totals, bounds and the children's parent links are
 * right again at the root. An item is first made detached and then linked by insertAt or rebuild;
 * erasing puts its slot on a free list. Compaction gives texts new offsets but leaves ids alone.
 */
#include "platform/pm/controls/list_tree.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

namespace list_tree {

namespace {

char foldByte(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Heap order of the treap: a bijective mix of the slot id, so the shape is reproducible and no
// two items tie.
std::uint32_t priorityOf(ItemId id) {
    std::uint32_t x = id;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

} // namespace

bool hasUpper(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

int collate(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed,
        // just as memcmp orders them.
        const auto ca = static_cast<unsigned char>(foldByte(a[i]));
        const auto cb = static_cast<unsigned char>(foldByte(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int compareKeys(Key a, Key b) {
    if (a.upper || b.upper)
        return collate(a.text, b.text);
    // Without capitals, folding changes nothing, so memcmp gives the order collate would. An empty
    // view may hold a null pointer, so memcmp is not called for zero bytes.
    const std::size_t n = std::min(a.text.size(), b.text.size());
    const int r = n == 0 ? 0 : std::memcmp(a.text.data(), b.text.data(), n);
    if (r != 0)
        return r;
    return a.text.size() < b.text.size() ? -1 : (a.text.size() > b.text.size() ? 1 : 0);
}

// Slot 0 stands for the empty subtree: its count and selections stay 0, so reading them through a
// nil child needs no test.
ListTree::ListTree() : nodes_(1) {}

bool ListTree::canAdd(std::uint64_t items, std::uint64_t bytes) const {
    return nodes_.size() + items <= maxItems && texts_.canAdd(bytes);
}

void ListTree::reserve(std::size_t items, std::uint64_t bytes) {
    if (nodes_.size() + items > nodes_.capacity())
        nodes_.reserve(nodes_.size() + items);
    if (keepBounds_ && bounds_.size() + items > bounds_.capacity())
        bounds_.reserve(bounds_.size() + items);
    texts_.reserve(bytes);
}

void ListTree::growSlots() {
    // By half, not double: the slack of a list filled one item at a time stays small.
    if (nodes_.size() == nodes_.capacity())
        nodes_.reserve(nodes_.capacity() * 3 / 2 + 16);
    nodes_.emplace_back();
    if (keepBounds_) {
        bounds_.reserve(nodes_.capacity());
        bounds_.emplace_back();
    }
}

ItemId ListTree::make(std::string_view text) {
    ItemId id = freeSlots_;
    if (id != nil) {
        freeSlots_ = nodes_[id].parent;
    } else {
        id = static_cast<ItemId>(nodes_.size());
        growSlots();
    }
    // Taken only now, because growSlots may move the nodes.
    Node& n = nodes_[id];
    n = Node{};
    n.offset = texts_.add(text);
    // The length shares its word with the two flags, so a text must be shorter than 1 << 30 bytes.
    n.bits = static_cast<std::uint32_t>(text.size()) | (hasUpper(text) ? Node::upperBit : 0);
    // Sets count to 1, which marks the slot as in use, so compactTexts moves this text even before
    // the item is linked.
    pull(id);
    return id;
}

void ListTree::freeSlot(ItemId id) {
    // The length is read before the node is blanked; the count of 0 then keeps compactTexts from
    // moving the dead text.
    texts_.release(nodes_[id].length());
    nodes_[id] = Node{};
    nodes_[id].parent = freeSlots_;
    freeSlots_ = id;
    if (texts_.wantsCompaction())
        compactTexts();
}

void ListTree::compactTexts() {
    TextArena::Compaction compaction(texts_);
    for (Node& n : nodes_) {
        if (n.count != 0)
            n.offset = compaction.moveText(n.offset, n.length());
    }
}

void ListTree::clear() {
    std::vector<Node>(1).swap(nodes_);
    std::vector<Bounds>().swap(bounds_);
    keepBounds_ = false;
    root_ = nil;
    freeSlots_ = nil;
    texts_.clear();
}

// A node's counts from its children and, while bounds are kept, its first and last items
// (two collations per child); also the children's parent.
void ListTree::pull(ItemId id) {
    Node& n = nodes_[id];
    const Node& l = nodes_[n.left];
    const Node& r = nodes_[n.right];
    n.count = 1 + l.count + r.count;
    n.selections = (n.selected() ? 1 : 0) + l.selections + r.selections;
    Bounds* b = keepBounds_ ? &bounds_[id] : nullptr;
    if (b)
        *b = {id, id};
    // A node's own parent is left to the pull of the node above it or, for a root, to the caller.
    // Nil is skipped because its empty text would take over as the first to collate.
    for (ItemId child : {n.left, n.right}) {
        if (child == nil)
            continue;
        nodes_[child].parent = id;
        if (b && compare(bounds_[child].first, b->first) < 0)
            b->first = bounds_[child].first;
        if (b && compare(bounds_[child].last, b->last) > 0)
            b->last = bounds_[child].last;
    }
}

// Counts (and bounds) of a whole subtree, children first.
void ListTree::pullAll(ItemId id) {
    if (id == nil)
        return;
    pullAll(nodes_[id].left);
    pullAll(nodes_[id].right);
    pull(id);
}

void ListTree::refreshPath(ItemId id) {
    for (; id != nil; id = nodes_[id].parent)
        pull(id);
}

void ListTree::startBounds() {
    keepBounds_ = true;
    bounds_.assign(nodes_.size(), Bounds{});
    bounds_.reserve(nodes_.capacity());
    pullAll(root_);
}

// Cuts t into its first k items and the rest. With 3 items on the left and k = 5, t and its left
// subtree go to the first part and the right subtree is split at 5 - 3 - 1 = 1. The returned roots
// may keep stale parent links until a pull above them.
std::pair<ItemId, ItemId> ListTree::split(ItemId t, std::size_t k) {
    if (t == nil)
        return {nil, nil};
    const std::size_t leftCount = nodes_[nodes_[t].left].count;
    if (k <= leftCount) {
        const auto [a, b] = split(nodes_[t].left, k);
        nodes_[t].left = b;
        pull(t);
        return {a, t};
    }
    const auto [a, b] = split(nodes_[t].right, k - leftCount - 1);
    nodes_[t].right = a;
    pull(t);
    return {t, b};
}

// All items of a must come before those of b. The root with the higher priority stays on top and
// the other tree is merged into its facing side, which keeps list order and heap order.
ItemId ListTree::merge(ItemId a, ItemId b) {
    if (a == nil)
        return b;
    if (b == nil)
        return a;
    if (priorityOf(a) > priorityOf(b)) {
        nodes_[a].right = merge(nodes_[a].right, b);
        pull(a);
        return a;
    }
    nodes_[b].left = merge(a, nodes_[b].left);
    pull(b);
    return b;
}

// Goes down while the nodes outrank n, then puts n in place of the first that does not. That
// subtree, split at k, becomes n's two children, so the heap order holds.
ItemId ListTree::insertInto(ItemId t, std::size_t k, ItemId n) {
    if (t == nil)
        return n;
    if (priorityOf(n) > priorityOf(t)) {
        const auto [a, b] = split(t, k);
        nodes_[n].left = a;
        nodes_[n].right = b;
        pull(n);
        return n;
    }
    const std::size_t leftCount = nodes_[nodes_[t].left].count;
    if (k <= leftCount)
        nodes_[t].left = insertInto(nodes_[t].left, k, n);
    else
        nodes_[t].right = insertInto(nodes_[t].right, k - leftCount - 1, n);
    pull(t);
    return t;
}

// k must be below the count of t. The item's node gives way to its two children merged, and each
// node above is pulled on the way back.
ItemId ListTree::eraseFrom(ItemId t, std::size_t k) {
    const std::size_t leftCount = nodes_[nodes_[t].left].count;
    if (k == leftCount)
        return merge(nodes_[t].left, nodes_[t].right);
    if (k < leftCount)
        nodes_[t].left = eraseFrom(nodes_[t].left, k);
    else
        nodes_[t].right = eraseFrom(nodes_[t].right, k - leftCount - 1);
    pull(t);
    return t;
}

void ListTree::insertAt(std::size_t k, ItemId id) {
    assert(k <= size());
    pull(id); // its own bounds, which startBounds() after make() did not set
    root_ = insertInto(root_, k, id);
    nodes_[root_].parent = nil;
}

ItemId ListTree::eraseAt(std::size_t k) {
    const ItemId id = at(k);
    assert(id != nil);
    root_ = eraseFrom(root_, k);
    // The new root may be a former child that still names the erased node as its parent, and
    // upward walks such as indexOf stop only at nil.
    if (root_ != nil)
        nodes_[root_].parent = nil;
    // Blanks the node, so handle and text must be read before eraseAt. The returned id names a
    // free slot, which the next make takes.
    freeSlot(id);
    return id;
}

// A Cartesian tree of the ids by priority, built with a stack in one pass: the treap that
// these items in this order have.
void ListTree::rebuild(std::span<const ItemId> order) {
    std::vector<ItemId> spine; // the right spine of the tree built so far
    for (ItemId id : order) {
        Node& n = nodes_[id];
        n.left = n.right = nil;
        ItemId last = nil;
        // Nodes that id outranks leave the spine, and the last one popped, the highest of them,
        // becomes its left child. With priorities 5, 3, 9 the spine grows to 5 3; then 9 pops both
        // and takes 5, which keeps 3 on its right. No id may occur twice, as its links would be
        // reset.
        while (!spine.empty() && priorityOf(spine.back()) < priorityOf(id)) {
            last = spine.back();
            spine.pop_back();
        }
        n.left = last;
        if (!spine.empty())
            nodes_[spine.back()].right = id;
        spine.push_back(id);
    }
    root_ = spine.empty() ? nil : spine.front();
    pullAll(root_);
    if (root_ != nil)
        nodes_[root_].parent = nil;
}

ItemId ListTree::at(std::size_t k) const {
    ItemId id = root_;
    while (id != nil) {
        const std::size_t leftCount = nodes_[nodes_[id].left].count;
        if (k == leftCount)
            return id;
        if (k < leftCount) {
            id = nodes_[id].left;
        } else {
            // Skips the left subtree and this node. A k past the end keeps going right until nil.
            k -= leftCount + 1;
            id = nodes_[id].right;
        }
    }
    return nil;
}

std::size_t ListTree::indexOf(ItemId id) const {
    std::size_t index = nodes_[nodes_[id].left].count;
    // Coming up from a right child, the parent and its left subtree lie before the item; from a
    // left child nothing is added.
    for (ItemId p = nodes_[id].parent; p != nil; id = p, p = nodes_[p].parent) {
        if (nodes_[p].right == id)
            index += nodes_[nodes_[p].left].count + 1;
    }
    return index;
}

ItemId ListTree::predecessor(ItemId id) const {
    if (nodes_[id].left != nil) {
        id = nodes_[id].left;
        while (nodes_[id].right != nil)
            id = nodes_[id].right;
        return id;
    }
    // Climbs for as long as the node is a left child; the parent reached next comes just before
    // the item. From the first item this ends at the root, whose parent is nil.
    while (nodes_[id].parent != nil && nodes_[nodes_[id].parent].left == id)
        id = nodes_[id].parent;
    return nodes_[id].parent;
}

ItemId ListTree::successor(ItemId id) const {
    if (nodes_[id].right != nil) {
        id = nodes_[id].right;
        while (nodes_[id].left != nil)
            id = nodes_[id].left;
        return id;
    }
    while (nodes_[id].parent != nil && nodes_[nodes_[id].parent].right == id)
        id = nodes_[id].parent;
    return nodes_[id].parent;
}

std::vector<ItemId> ListTree::inOrder() const {
    std::vector<ItemId> order;
    order.reserve(size());
    std::vector<ItemId> path;
    for (ItemId id = root_; id != nil || !path.empty();) {
        if (id != nil) {
            path.push_back(id);
            id = nodes_[id].left;
        } else {
            id = path.back();
            path.pop_back();
            order.push_back(id);
            id = nodes_[id].right;
        }
    }
    return order;
}

void ListTree::setText(ItemId id, std::string_view text) {
    Node& n = nodes_[id];
    if (text.size() <= n.length()) {
        texts_.overwrite(n.offset, text, n.length());
    } else {
        texts_.release(n.length());
        n.offset = texts_.add(text);
    }
    n.bits = (n.bits & Node::selectedBit) | static_cast<std::uint32_t>(text.size()) |
             (hasUpper(text) ? Node::upperBit : 0);
    if (keepBounds_)
        refreshPath(id);
    // Has to wait until bits holds the new length, because compactTexts moves each text by its
    // offset and length.
    if (texts_.wantsCompaction())
        compactTexts();
}

void ListTree::setSelected(ItemId id, bool selected) {
    // The loop below counts by one, so repeating a state already set would put the totals up to
    // the root out of step.
    if (nodes_[id].selected() == selected)
        return;
    nodes_[id].bits ^= Node::selectedBit;
    for (; id != nil; id = nodes_[id].parent) {
        if (selected)
            ++nodes_[id].selections;
        else
            --nodes_[id].selections;
    }
}

// Index (within t) of the first item that collates after key (sign +1) or before it (-1), or
// npos. A subtree whose last (first) item does not is passed over at once.
std::size_t ListTree::firstBeyond(ItemId t, Key key, int sign) const {
    if (t == nil)
        return npos;
    const ItemId bound = sign > 0 ? bounds_[t].last : bounds_[t].first;
    if (compareKeys(this->key(bound), key) * sign <= 0)
        return npos;
    const std::size_t inLeft = firstBeyond(nodes_[t].left, key, sign);
    if (inLeft != npos)
        return inLeft;
    const std::size_t here = nodes_[nodes_[t].left].count;
    if (compareKeys(this->key(t), key) * sign > 0)
        return here;
    // The bound showed that t holds such an item, and it is neither on the left nor here, so the
    // right side has it and npos is never added to.
    return here + 1 + firstBeyond(nodes_[t].right, key, sign);
}

std::size_t ListTree::firstBeyond(Key key, bool descending) const {
    assert(keepBounds_);
    return firstBeyond(root_, key, descending ? -1 : 1);
}

// A plain binary descent, one collation per level.
std::size_t ListTree::firstBeyondSorted(Key key, bool descending) const {
    const int sign = descending ? -1 : 1;
    std::size_t found = npos;
    std::size_t base = 0;
    for (ItemId t = root_; t != nil;) {
        const std::size_t leftCount = nodes_[nodes_[t].left].count;
        // An equal item sends the search right, so the result lies after all equals: in a, b, b, c
        // with key b it is 3. base counts the items before subtree t.
        if (compareKeys(this->key(t), key) * sign > 0) {
            found = base + leftCount;
            t = nodes_[t].left;
        } else {
            base += leftCount + 1;
            t = nodes_[t].right;
        }
    }
    return found;
}

// Index (within t) of the first selected item at index from or after it, or npos.
std::size_t ListTree::firstSelected(ItemId t, std::size_t from) const {
    if (t == nil || nodes_[t].selections == 0)
        return npos;
    const std::size_t here = nodes_[nodes_[t].left].count;
    if (from < here) {
        const std::size_t inLeft = firstSelected(nodes_[t].left, from);
        if (inLeft != npos)
            return inLeft;
    }
    if (from <= here && nodes_[t].selected())
        return here;
    // from is counted anew for the right subtree: with here = 3, from = 5 becomes 1. npos can come
    // back, as the selected items may all lie before from.
    const std::size_t inRight = firstSelected(nodes_[t].right, from > here ? from - here - 1 : 0);
    return inRight == npos ? npos : here + 1 + inRight;
}

std::size_t ListTree::firstSelected(std::size_t from) const {
    return firstSelected(root_, from);
}

} // namespace list_tree
