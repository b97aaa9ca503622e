#include "platform/pm/controls/list_store.h"

#include "platform/pm/controls/list_tree.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

using namespace list_tree;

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
