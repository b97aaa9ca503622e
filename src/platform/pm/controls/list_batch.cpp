// Batch insertion into the list store: the new items are made in one pass, sorted, given the
// gap between listed items where one-at-a-time insertion would put them, and linked in, by a
// descent each when the batch is small against the list, else by rebuilding the whole treap
// from the merged order in linear time.
#include "platform/pm/controls/list_store.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <tuple>

using list_tree::ItemId;
using list_tree::Key;

namespace {

// A rebuild costs a few steps per listed item, a descent some tens of cache misses: below one
// new item per this many listed ones, descents win.
constexpr std::size_t listedPerDescent = 16;

struct SortEntry {
    Key key;
    ItemId id;
};

} // namespace

// Makes the items of a batch (not linked yet), after one pass that finds which texts are
// listed, so that the text block and the nodes grow once. With `unique`, each made item joins
// the text index at once, so a repeat within the batch finds it.
std::optional<std::vector<ItemId>> ListStore::makeBatch(std::span<const std::string_view> texts,
                                                        bool unique,
                                                        std::vector<ItemId>* entryIds) {
    std::vector<bool> listed(texts.size(), false);
    std::size_t items = 0;
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        listed[i] = unique && !index_.find(texts[i], tree_).empty();
        if (!listed[i]) {
            ++items;
            bytes += texts[i].size();
        }
    }
    if (!tree_.canAdd(items, bytes))
        return std::nullopt;
    tree_.reserve(items, bytes);
    index_.reserve(size() + items);
    std::vector<ItemId> added;
    added.reserve(items);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::span<const ItemId> known =
            unique ? index_.find(texts[i], tree_) : std::span<const ItemId>();
        ItemId id = known.empty() ? list_tree::nil : known.front();
        if (id == list_tree::nil) {
            id = tree_.make(texts[i]);
            added.push_back(id);
            if (unique)
                index_.add(id, tree_); // a new text: no place among equals is needed
        }
        if (entryIds)
            entryIds->push_back(id);
    }
    return added;
}

// Sorts new items by collation, equal ones in batch order.
void ListStore::sortBatch(std::vector<ItemId>& added, bool descending) const {
    std::vector<SortEntry> entries;
    entries.reserve(added.size());
    for (ItemId id : added)
        entries.push_back({tree_.key(id), id});
    std::stable_sort(entries.begin(), entries.end(),
                     [descending](const SortEntry& a, const SortEntry& b) {
                         const int c = list_tree::compareKeys(a.key, b.key);
                         return descending ? c > 0 : c < 0;
                     });
    for (std::size_t i = 0; i < added.size(); ++i)
        added[i] = entries[i].id;
}

// For sorted new items, the number of listed items before each where one-at-a-time insertion
// puts it (before the first listed item that collates after it, or before it when descending),
// with the items reordered by that gap. One-at-a-time insertion puts every new item before the
// same listed item whatever the order of insertion, and the new items of one gap in sorted
// order, so this is its result. `listed` (the list in order), when given, lets a sorted list be
// walked once instead of searched for each item.
std::vector<std::uint32_t> ListStore::placeBatch(std::vector<ItemId>& added, bool descending,
                                                 const std::vector<ItemId>* listed) {
    std::vector<std::uint32_t> gaps(added.size());
    const bool sorted = descending ? ascents_ == 0 : descents_ == 0;
    if (sorted && listed) {
        std::size_t e = 0;
        for (std::size_t k = 0; k < added.size(); ++k) {
            const Key key = tree_.key(added[k]);
            while (e < listed->size()) {
                const int c = list_tree::compareKeys(tree_.key((*listed)[e]), key);
                if (descending ? c < 0 : c > 0)
                    break;
                ++e;
            }
            gaps[k] = static_cast<std::uint32_t>(e);
        }
        return gaps;
    }
    for (std::size_t k = 0; k < added.size(); ++k)
        gaps[k] = static_cast<std::uint32_t>(sortedPlace(tree_.key(added[k]), descending));
    if (!sorted) {
        std::vector<std::pair<std::uint32_t, ItemId>> byGap;
        byGap.reserve(added.size());
        for (std::size_t k = 0; k < added.size(); ++k)
            byGap.emplace_back(gaps[k], added[k]);
        std::stable_sort(byGap.begin(), byGap.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t k = 0; k < added.size(); ++k)
            std::tie(gaps[k], added[k]) = byGap[k];
    }
    return gaps;
}

// Links made items into the list: in sorted place, or in batch order at index.
void ListStore::linkBatch(std::vector<ItemId>& added, ListPlace place, std::size_t index) {
    if (added.empty())
        return;
    const bool rebuild = size() <= added.size() * listedPerDescent;
    std::vector<ItemId> listed;
    if (rebuild)
        listed = tree_.inOrder();
    std::vector<std::uint32_t> gaps;
    if (place == ListPlace::atIndex) {
        gaps.assign(added.size(), static_cast<std::uint32_t>(index));
    } else {
        const bool descending = place == ListPlace::sortDescending;
        sortBatch(added, descending);
        gaps = placeBatch(added, descending, rebuild ? &listed : nullptr);
    }
    if (!rebuild) {
        for (std::size_t k = 0; k < added.size(); ++k) {
            tree_.insertAt(gaps[k] + k, added[k]);
            countNeighbours(added[k], +1);
        }
        return;
    }
    std::vector<ItemId> order;
    order.reserve(listed.size() + added.size());
    std::size_t e = 0;
    for (std::size_t k = 0; k < added.size(); ++k) {
        while (e < gaps[k])
            order.push_back(listed[e++]);
        order.push_back(added[k]);
    }
    order.insert(order.end(), listed.begin() + static_cast<std::ptrdiff_t>(e), listed.end());
    tree_.rebuild(order);
    recountPairs(order);
}

std::size_t ListStore::insertBatch(std::span<const std::string_view> texts, ListPlace place,
                                   std::size_t index, bool unique, std::span<std::size_t> entries) {
    assert(entries.empty() || entries.size() == texts.size());
    if (place == ListPlace::atIndex && index > size())
        return npos;
    if (std::any_of(texts.begin(), texts.end(), [this](auto t) { return tree_.holds(t); })) {
        // Texts of this very list move when its text block grows: take copies first.
        const std::vector<std::string> copies(texts.begin(), texts.end());
        const std::vector<std::string_view> views(copies.begin(), copies.end());
        return insertBatch(views, place, index, unique, entries);
    }
    std::vector<ItemId> entryIds;
    std::optional<std::vector<ItemId>> added =
        makeBatch(texts, unique, entries.empty() ? nullptr : &entryIds);
    if (!added)
        return npos;
    linkBatch(*added, place, index);
    if (!unique) {
        for (ItemId id : *added)
            index_.add(id, tree_);
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = tree_.indexOf(entryIds[i]);
    return added->size();
}
