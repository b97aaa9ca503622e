/*
 * Keeps a list in three structures that must change together: the tree with the order and the
 * texts, the text index for exact lookup, and two counts of neighbouring pairs that tell whether
 * the list is sorted. A new item goes into the tree first, then into the counts and the index; a
 * removed one leaves the index and the counts while the tree still holds it. Sorted insertion
 * chooses its way of finding a place by the counts, and a search uses either the index or a scan.
 */
#include "platform/pm/controls/list_store.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

using list_tree::ItemId;
using list_tree::Key;
using list_tree::nil;

namespace {

// Folds ASCII capitals only; bytes of 0x80 and above pass unchanged.
char foldByte(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = foldByte(c);
    return out;
}

Key keyOf(std::string_view text) {
    return {text, list_tree::hasUpper(text)};
}

// Compares bytes as they are, so for a search without case both sides must already be folded.
bool matches(std::string_view hay, std::string_view needle, ListMatch match) {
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

int ListStore::collate(std::string_view a, std::string_view b) {
    return list_tree::collate(a, b);
}

// A nil neighbour, at either end of the list, forms no pair. Equal texts count in neither total,
// so a list of equal texts is sorted both ways. With sign -1 the cast gives the largest
// std::size_t, and adding that wraps round to subtract one.
void ListStore::countPair(ItemId before, ItemId after, int sign) {
    if (before == nil || after == nil)
        return;
    const int order = tree_.compare(before, after);
    if (order > 0)
        descents_ += static_cast<std::size_t>(sign);
    else if (order < 0)
        ascents_ += static_cast<std::size_t>(sign);
}

// Counts the pairs an item forms with its neighbours (sign +1) or uncounts them (-1); the pair
// of the two neighbours, which the item separates, gets the opposite sign.
void ListStore::countNeighbours(ItemId id, int sign) {
    // The item must be linked in the tree whenever this runs. Putting b between a and c takes away
    // the ascent a-c and adds a-b and b-c, so ascents_ goes from 1 to 2; sign -1 reverses exactly
    // that.
    const ItemId before = tree_.predecessor(id);
    const ItemId after = tree_.successor(id);
    countPair(before, after, -sign);
    countPair(before, id, sign);
    countPair(id, after, sign);
}

// Starts again from zero, so `order` has to hold the whole list in its order.
void ListStore::recountPairs(std::span<const ItemId> order) {
    descents_ = ascents_ = 0;
    for (std::size_t i = 1; i < order.size(); ++i)
        countPair(order[i - 1], order[i], +1);
}

std::size_t ListStore::link(std::size_t index, ItemId id) {
    // The tree comes first because the neighbours are read from it, and because searchExact needs
    // the ids of equal texts in list order, which only a placed item has.
    tree_.insertAt(index, id);
    countNeighbours(id, +1);
    index_.add(id, tree_);
    return index;
}

std::size_t ListStore::insertAt(std::size_t index, std::string_view text) {
    if (index > size() || !tree_.canAdd(1, text.size()))
        return npos;
    // The text may be a view into the store's own block, as textAt returns, and adding to the
    // block can invalidate it. The copy lies outside the block, so the second call goes straight
    // on.
    if (tree_.holds(text))
        return insertAt(index, std::string(text));
    return link(index, tree_.make(text));
}

// Where sorted insertion puts key: before the first item that collates after it (ascending) or
// before it (descending); size() when there is none.
std::size_t ListStore::sortedPlace(Key key, bool descending) {
    std::size_t index = npos;
    // No descents means the list is in ascending order, no ascents that it is in descending order,
    // and then a binary descent finds the place. Otherwise the first item beyond the key counts,
    // wherever it stands: adding b in ascending order to c, a gives index 0, before c.
    if ((descending ? ascents_ : descents_) == 0) {
        index = tree_.firstBeyondSorted(key, descending);
    } else {
        if (!tree_.keepsBounds()) // the first sorted insertion into an unsorted list
            tree_.startBounds();
        index = tree_.firstBeyond(key, descending);
    }
    return index == npos ? size() : index;
}

std::size_t ListStore::insertSorted(std::string_view text, bool descending) {
    if (!tree_.canAdd(1, text.size()))
        return npos;
    if (tree_.holds(text))
        return insertSorted(std::string(text), descending);
    // The place is found from the caller's text before the item is made. In a, B, c an ascending b
    // gets index 2, behind its equal B.
    const std::size_t index = sortedPlace(keyOf(text), descending);
    return link(index, tree_.make(text));
}

bool ListStore::erase(std::size_t index) {
    const ItemId id = tree_.at(index);
    if (id == nil)
        return false;
    // Both calls need the item still in the tree, for its text, position and neighbours, so
    // eraseAt comes last.
    index_.remove(id, tree_);
    countNeighbours(id, -1);
    tree_.eraseAt(index);
    return true;
}

void ListStore::clear() {
    index_.clear();
    tree_.clear();
    descents_ = ascents_ = 0;
}

std::optional<std::string_view> ListStore::textAt(std::size_t index) const {
    const ItemId id = tree_.at(index);
    if (id == nil)
        return std::nullopt;
    return tree_.text(id);
}

bool ListStore::setText(std::size_t index, std::string_view text) {
    const ItemId id = tree_.at(index);
    // Room is asked for the new text but for no further item, and before any change, so a refusal
    // leaves the item whole.
    if (id == nil || !tree_.canAdd(0, text.size()))
        return false;
    if (tree_.holds(text))
        return setText(index, std::string(text));
    // The index finds an item by its text, so it must let go while the old text is still there.
    // The pair counts are likewise taken back with the old text and added with the new. The item
    // keeps its place even if that leaves the list unsorted.
    index_.remove(id, tree_);
    countNeighbours(id, -1);
    tree_.setText(id, text);
    countNeighbours(id, +1);
    index_.add(id, tree_);
    return true;
}

ULONG ListStore::handleAt(std::size_t index) const {
    const ItemId id = tree_.at(index);
    return id == nil ? 0 : tree_.node(id).handle;
}

bool ListStore::setHandle(std::size_t index, ULONG handle) {
    const ItemId id = tree_.at(index);
    if (id == nil)
        return false;
    tree_.setHandle(id, handle);
    return true;
}

bool ListStore::isSelected(std::size_t index) const {
    const ItemId id = tree_.at(index);
    return id != nil && tree_.node(id).selected();
}

bool ListStore::setSelected(std::size_t index, bool selected) {
    const ItemId id = tree_.at(index);
    if (id == nil)
        return false;
    tree_.setSelected(id, selected);
    return true;
}

std::size_t ListStore::selectedCount() const {
    // The root's subtree is the whole list, so its tally is the total.
    return tree_.node(tree_.root()).selections;
}

std::size_t ListStore::nextSelected(std::size_t from) const {
    return tree_.firstSelected(from);
}

void ListStore::clearSelection() {
    for (std::size_t i = nextSelected(0); i != npos; i = nextSelected(i + 1))
        setSelected(i, false);
}

std::size_t ListStore::searchExact(std::string_view text, std::size_t from) const {
    const std::span<const ItemId> ids = index_.find(text, tree_);
    if (ids.empty())
        return npos;
    // The ids stand in list order, so a binary search on their current positions works. With the
    // text at 2 and 7, `from` 5 gives 7, and `from` 8 wraps to 2.
    const auto pos =
        std::lower_bound(ids.begin(), ids.end(), from,
                         [this](ItemId id, std::size_t i) { return tree_.indexOf(id) < i; });
    return tree_.indexOf(pos == ids.end() ? ids.front() : *pos);
}

std::size_t ListStore::searchScan(std::string_view text, ListMatch match, bool caseSensitive,
                                  std::size_t from) const {
    const std::string needle = caseSensitive ? std::string(text) : folded(text);
    std::string scratch; // an item's text folded, when it has capitals
    const std::size_t n = size();
    ItemId id = tree_.at(from);
    // `seen` limits the scan to one visit per item, and running off the end restarts at index 0:
    // with 5 items and `from` 3 the order is 3, 4, 0, 1, 2. An empty list never enters the loop.
    for (std::size_t seen = 0, index = from; seen < n; ++seen, ++index) {
        if (id == nil) {
            id = tree_.at(0);
            index = 0;
        }
        std::string_view hay = tree_.text(id);
        // Only texts with capitals are copied and folded; the others equal their folded form
        // already. One scratch buffer serves the whole scan, so hay is good only until the next
        // item.
        if (!caseSensitive && tree_.node(id).upper()) {
            scratch.assign(hay);
            for (char& c : scratch)
                c = foldByte(c);
            hay = scratch;
        }
        if (matches(hay, needle, match))
            return index;
        id = tree_.successor(id);
    }
    return npos;
}

std::size_t ListStore::search(std::string_view text, ListMatch match, bool caseSensitive,
                              std::size_t from) const {
    // Lets a caller pass the index after the last item and go on from the top.
    if (from >= size())
        from = 0;
    // The index knows texts only byte for byte, so other kinds of match have to scan.
    if (match == ListMatch::whole && caseSensitive)
        return searchExact(text, from);
    return searchScan(text, match, caseSensitive, from);
}
