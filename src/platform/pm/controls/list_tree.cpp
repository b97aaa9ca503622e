#include "platform/pm/controls/list_tree.h"

#include <algorithm>
#include <cstring>

namespace list_tree {

// Byte-wise comparison of two already folded texts.
int compareKeys(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    const int r = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
    if (r != 0)
        return r;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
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

} // namespace list_tree
