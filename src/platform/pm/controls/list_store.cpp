#include "platform/pm/controls/list_store.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

namespace {

char foldByte(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool hasUpper(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = foldByte(c);
    return out;
}

// Byte-wise comparison of two already folded texts.
int compareKeys(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    const int r = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
    if (r != 0)
        return r;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace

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
    NodePtr left;                // items before this one
    NodePtr right;               // items after this one

    std::string_view sortKey() const { return key.empty() ? std::string_view(text) : key; }
};

namespace {

using Node = ListStore::Node;
using NodePtr = std::unique_ptr<Node>;

std::size_t countOf(const NodePtr& n) {
    return n ? n->count : 0;
}
std::size_t selectionsOf(const NodePtr& n) {
    return n ? n->selections : 0;
}

int collateNodes(const Node* a, const Node* b) {
    return compareKeys(a->sortKey(), b->sortKey());
}

// Recomputes a node's counts from its children and, when bounds are kept, its first and last
// items (which cost two collations per child).
void pull(Node* n, bool bounds) {
    n->count = 1 + countOf(n->left) + countOf(n->right);
    n->selections = (n->selected ? 1 : 0) + selectionsOf(n->left) + selectionsOf(n->right);
    n->first = n;
    n->last = n;
    for (Node* child : {n->left.get(), n->right.get()}) {
        if (!child)
            continue;
        child->parent = n;
        if (bounds && collateNodes(child->first, n->first) < 0)
            n->first = child->first;
        if (bounds && collateNodes(child->last, n->last) > 0)
            n->last = child->last;
    }
}

// Recomputes counts and bounds of a whole tree, children first.
void rebuildBounds(Node* n) {
    if (!n)
        return;
    rebuildBounds(n->left.get());
    rebuildBounds(n->right.get());
    pull(n, true);
}

// Splits a tree into its first k items and the rest.
std::pair<NodePtr, NodePtr> split(NodePtr t, std::size_t k, bool bounds) {
    if (!t)
        return {};
    const std::size_t leftCount = countOf(t->left);
    if (k <= leftCount) {
        auto [a, b] = split(std::move(t->left), k, bounds);
        t->left = std::move(b);
        pull(t.get(), bounds);
        return {std::move(a), std::move(t)};
    }
    auto [a, b] = split(std::move(t->right), k - leftCount - 1, bounds);
    t->right = std::move(a);
    pull(t.get(), bounds);
    return {std::move(t), std::move(b)};
}

// Joins two trees, all items of a before all items of b.
NodePtr merge(NodePtr a, NodePtr b, bool bounds) {
    if (!a)
        return b;
    if (!b)
        return a;
    if (a->priority >= b->priority) {
        a->right = merge(std::move(a->right), std::move(b), bounds);
        pull(a.get(), bounds);
        return a;
    }
    b->left = merge(std::move(a), std::move(b->left), bounds);
    pull(b.get(), bounds);
    return b;
}

// Inserts node n so that it becomes item k of tree t.
NodePtr insertInto(NodePtr t, std::size_t k, NodePtr n, bool bounds) {
    if (!t)
        return n;
    if (n->priority > t->priority) {
        auto [a, b] = split(std::move(t), k, bounds);
        n->left = std::move(a);
        n->right = std::move(b);
        pull(n.get(), bounds);
        return n;
    }
    const std::size_t leftCount = countOf(t->left);
    if (k <= leftCount)
        t->left = insertInto(std::move(t->left), k, std::move(n), bounds);
    else
        t->right = insertInto(std::move(t->right), k - leftCount - 1, std::move(n), bounds);
    pull(t.get(), bounds);
    return t;
}

// Removes item k of tree t, which must exist.
NodePtr eraseFrom(NodePtr t, std::size_t k, bool bounds) {
    const std::size_t leftCount = countOf(t->left);
    if (k == leftCount)
        return merge(std::move(t->left), std::move(t->right), bounds);
    if (k < leftCount)
        t->left = eraseFrom(std::move(t->left), k, bounds);
    else
        t->right = eraseFrom(std::move(t->right), k - leftCount - 1, bounds);
    pull(t.get(), bounds);
    return t;
}

// Index (within t) of the first item that collates after key, or npos.
std::size_t firstAfter(const Node* t, std::string_view key) {
    if (!t || compareKeys(t->last->sortKey(), key) <= 0)
        return ListStore::npos;
    const std::size_t inLeft = firstAfter(t->left.get(), key);
    if (inLeft != ListStore::npos)
        return inLeft;
    const std::size_t here = countOf(t->left);
    if (compareKeys(t->sortKey(), key) > 0)
        return here;
    return here + 1 + firstAfter(t->right.get(), key);
}

// Index (within t) of the first item that collates before key, or npos.
std::size_t firstBefore(const Node* t, std::string_view key) {
    if (!t || compareKeys(t->first->sortKey(), key) >= 0)
        return ListStore::npos;
    const std::size_t inLeft = firstBefore(t->left.get(), key);
    if (inLeft != ListStore::npos)
        return inLeft;
    const std::size_t here = countOf(t->left);
    if (compareKeys(t->sortKey(), key) < 0)
        return here;
    return here + 1 + firstBefore(t->right.get(), key);
}

// Index (within t) of the first selected item at index from or after it, or npos.
std::size_t firstSelected(const Node* t, std::size_t from) {
    if (!t || t->selections == 0)
        return ListStore::npos;
    const std::size_t here = countOf(t->left);
    if (from < here) {
        const std::size_t inLeft = firstSelected(t->left.get(), from);
        if (inLeft != ListStore::npos)
            return inLeft;
    }
    if (from <= here && t->selected)
        return here;
    const std::size_t inRight = firstSelected(t->right.get(), from > here ? from - here - 1 : 0);
    return inRight == ListStore::npos ? ListStore::npos : here + 1 + inRight;
}

// Index of the first item that collates after key in a list sorted ascending, or npos:
// a plain binary descent, one collation per level.
std::size_t firstAfterSorted(const Node* t, std::string_view key) {
    std::size_t found = ListStore::npos;
    for (std::size_t base = 0; t;) {
        if (compareKeys(t->sortKey(), key) > 0) {
            found = base + countOf(t->left);
            t = t->left.get();
        } else {
            base += countOf(t->left) + 1;
            t = t->right.get();
        }
    }
    return found;
}

// The same for the first item that collates before key in a list sorted descending.
std::size_t firstBeforeSorted(const Node* t, std::string_view key) {
    std::size_t found = ListStore::npos;
    for (std::size_t base = 0; t;) {
        if (compareKeys(t->sortKey(), key) < 0) {
            found = base + countOf(t->left);
            t = t->left.get();
        } else {
            base += countOf(t->left) + 1;
            t = t->right.get();
        }
    }
    return found;
}

const Node* predecessor(const Node* n) {
    if (n->left) {
        n = n->left.get();
        while (n->right)
            n = n->right.get();
        return n;
    }
    while (n->parent && n->parent->left.get() == n)
        n = n->parent;
    return n->parent;
}

const Node* successor(const Node* n) {
    if (n->right) {
        n = n->right.get();
        while (n->left)
            n = n->left.get();
        return n;
    }
    while (n->parent && n->parent->right.get() == n)
        n = n->parent;
    return n->parent;
}

bool matches(const Node* n, std::string_view text, std::string_view foldedText, ListMatch match,
             bool caseSensitive) {
    const std::string_view hay = caseSensitive ? std::string_view(n->text) : n->sortKey();
    const std::string_view needle = caseSensitive ? text : foldedText;
    switch (match) {
    case ListMatch::whole:
        return hay == needle;
    case ListMatch::prefix:
        return hay.starts_with(needle);
    case ListMatch::substring:
        return hay.find(needle) != std::string_view::npos;
    }
    return false;
}

} // namespace

ListStore::ListStore() = default;
ListStore::~ListStore() = default;
ListStore::ListStore(ListStore&&) noexcept = default;
ListStore& ListStore::operator=(ListStore&&) noexcept = default;

int ListStore::collate(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const auto ca = static_cast<unsigned char>(foldByte(a[i]));
        const auto cb = static_cast<unsigned char>(foldByte(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::size_t ListStore::size() const {
    return countOf(root_);
}

ListStore::Node* ListStore::nodeAt(std::size_t index) const {
    Node* n = root_.get();
    while (n) {
        const std::size_t leftCount = countOf(n->left);
        if (index == leftCount)
            return n;
        if (index < leftCount) {
            n = n->left.get();
        } else {
            index -= leftCount + 1;
            n = n->right.get();
        }
    }
    return nullptr;
}

std::size_t ListStore::indexOf(const Node* node) const {
    std::size_t index = countOf(node->left);
    for (; node->parent; node = node->parent) {
        if (node->parent->right.get() == node)
            index += countOf(node->parent->left) + 1;
    }
    return index;
}

std::unique_ptr<ListStore::Node> ListStore::makeNode(std::string text) {
    auto node = std::make_unique<Node>();
    if (hasUpper(text))
        node->key = folded(text);
    node->text = std::move(text);
    // xorshift32: a fixed seed keeps the tree's shape, and so every run, reproducible.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    node->priority = seed_;
    pull(node.get(), bounds_);
    return node;
}

void ListStore::countPair(const Node* before, const Node* after, int sign) {
    if (!before || !after)
        return;
    const int order = collateNodes(before, after);
    if (order > 0)
        descents_ += static_cast<std::size_t>(sign);
    else if (order < 0)
        ascents_ += static_cast<std::size_t>(sign);
}

// Counts the pairs node forms with its neighbours (sign +1) or uncounts them (-1); the pair of
// the two neighbours, which node separates, gets the opposite sign.
void ListStore::countNeighbours(const Node* node, int sign) {
    const Node* before = predecessor(node);
    const Node* after = successor(node);
    countPair(before, after, -sign);
    countPair(before, node, sign);
    countPair(node, after, sign);
}

std::size_t ListStore::insertNode(std::size_t index, NodePtr node) {
    Node* raw = node.get();
    root_ = insertInto(std::move(root_), index, std::move(node), bounds_);
    root_->parent = nullptr;
    countNeighbours(raw, +1);
    indexAdd(raw);
    return index;
}

std::size_t ListStore::insertAt(std::size_t index, std::string text) {
    if (index > size())
        return npos;
    return insertNode(index, makeNode(std::move(text)));
}

std::size_t ListStore::insertSorted(std::string text, bool descending) {
    NodePtr node = makeNode(std::move(text));
    const std::string_view key = node->sortKey();
    std::size_t index = npos;
    if (!descending && descents_ == 0) {
        index = firstAfterSorted(root_.get(), key);
    } else if (descending && ascents_ == 0) {
        index = firstBeforeSorted(root_.get(), key);
    } else {
        if (!bounds_) { // the first sorted insertion into an unsorted list: keep bounds from now
            bounds_ = true;
            rebuildBounds(root_.get());
        }
        index = descending ? firstBefore(root_.get(), key) : firstAfter(root_.get(), key);
    }
    if (index == npos)
        index = size();
    return insertNode(index, std::move(node));
}

bool ListStore::erase(std::size_t index) {
    Node* node = nodeAt(index);
    if (!node)
        return false;
    indexRemove(node);
    countNeighbours(node, -1);
    root_ = eraseFrom(std::move(root_), index, bounds_);
    if (root_)
        root_->parent = nullptr;
    return true;
}

void ListStore::clear() {
    byText_.clear();
    root_.reset();
    descents_ = ascents_ = 0;
    bounds_ = false;
}

const std::string* ListStore::textAt(std::size_t index) const {
    const Node* node = nodeAt(index);
    return node ? &node->text : nullptr;
}

void ListStore::refreshPath(Node* node) {
    for (; node; node = node->parent)
        pull(node, bounds_);
}

bool ListStore::setText(std::size_t index, std::string text) {
    Node* node = nodeAt(index);
    if (!node)
        return false;
    indexRemove(node);
    countNeighbours(node, -1);
    node->key = hasUpper(text) ? folded(text) : std::string();
    node->text = std::move(text);
    countNeighbours(node, +1);
    refreshPath(node);
    indexAdd(node);
    return true;
}

ULONG ListStore::handleAt(std::size_t index) const {
    const Node* node = nodeAt(index);
    return node ? node->handle : 0;
}

bool ListStore::setHandle(std::size_t index, ULONG handle) {
    Node* node = nodeAt(index);
    if (!node)
        return false;
    node->handle = handle;
    return true;
}

bool ListStore::isSelected(std::size_t index) const {
    const Node* node = nodeAt(index);
    return node && node->selected;
}

bool ListStore::setSelected(std::size_t index, bool selected) {
    Node* node = nodeAt(index);
    if (!node)
        return false;
    if (node->selected != selected) {
        node->selected = selected;
        for (Node* n = node; n; n = n->parent) {
            if (selected)
                ++n->selections;
            else
                --n->selections;
        }
    }
    return true;
}

std::size_t ListStore::selectedCount() const {
    return selectionsOf(root_);
}

std::size_t ListStore::nextSelected(std::size_t from) const {
    return firstSelected(root_.get(), from);
}

void ListStore::clearSelection() {
    for (std::size_t i = nextSelected(0); i != npos; i = nextSelected(i + 1))
        setSelected(i, false);
}

void ListStore::indexAdd(Node* node) {
    auto it = byText_.find(node->text);
    if (it == byText_.end()) {
        byText_.emplace(std::string_view(node->text), std::vector<Node*>{node});
        return;
    }
    std::vector<Node*>& nodes = it->second;
    const std::size_t index = indexOf(node);
    auto pos = std::lower_bound(nodes.begin(), nodes.end(), index,
                                [this](const Node* n, std::size_t i) { return indexOf(n) < i; });
    const bool newFirst = pos == nodes.begin();
    nodes.insert(pos, node);
    if (newFirst) {
        // The key views the first node's text; move it to the new first node.
        std::vector<Node*> moved = std::move(nodes);
        byText_.erase(it);
        byText_.emplace(std::string_view(node->text), std::move(moved));
    }
}

void ListStore::indexRemove(Node* node) {
    auto it = byText_.find(node->text);
    assert(it != byText_.end());
    std::vector<Node*>& nodes = it->second;
    const std::size_t index = indexOf(node);
    auto pos = std::lower_bound(nodes.begin(), nodes.end(), index,
                                [this](const Node* n, std::size_t i) { return indexOf(n) < i; });
    assert(pos != nodes.end() && *pos == node);
    const bool wasFirst = pos == nodes.begin();
    nodes.erase(pos);
    if (nodes.empty()) {
        byText_.erase(it);
    } else if (wasFirst) {
        std::vector<Node*> moved = std::move(nodes);
        byText_.erase(it);
        byText_.emplace(std::string_view(moved.front()->text), std::move(moved));
    }
}

std::size_t ListStore::searchExact(std::string_view text, std::size_t from) const {
    auto it = byText_.find(text);
    if (it == byText_.end())
        return npos;
    const std::vector<Node*>& nodes = it->second;
    auto pos = std::lower_bound(nodes.begin(), nodes.end(), from,
                                [this](const Node* n, std::size_t i) { return indexOf(n) < i; });
    return indexOf(pos == nodes.end() ? nodes.front() : *pos);
}

std::size_t ListStore::searchScan(std::string_view text, ListMatch match, bool caseSensitive,
                                  std::size_t from) const {
    const std::string foldedText = folded(text);
    const std::size_t n = size();
    const Node* node = nodeAt(from);
    for (std::size_t seen = 0, index = from; seen < n; ++seen, ++index) {
        if (!node) {
            node = nodeAt(0);
            index = 0;
        }
        if (matches(node, text, foldedText, match, caseSensitive))
            return index;
        node = successor(node);
    }
    return npos;
}

std::size_t ListStore::search(std::string_view text, ListMatch match, bool caseSensitive,
                              std::size_t from) const {
    if (from >= size())
        from = 0;
    if (match == ListMatch::whole && caseSensitive)
        return searchExact(text, from);
    return searchScan(text, match, caseSensitive, from);
}
