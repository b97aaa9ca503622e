// Batch insertion into the list store: the texts that go in are sorted first and made in
// list order (so a loaded list lies in its text block in the order it is read), given the gap
// between listed items where one-at-a-time insertion would put each, and linked in: by a
// descent each when the batch is small against the list, else by rebuilding the whole treap
// from the merged order in linear time.
#include "platform/pm/controls/list_store.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <tuple>

using list_tree::ItemId;
using list_tree::Key;
using list_tree::nil;

// A text of the batch that may go in: its collation key, the folded bytes after the batch's
// common prefix (headOf), its hash for the text index, and its place in the batch.
struct ListBatchText {
    Key key;
    std::uint64_t head;
    std::uint32_t hash;
    std::uint32_t at;
};

namespace {

using BatchText = ListBatchText;

// A rebuild costs a few steps per listed item, a descent some tens of cache misses: below one
// new item per this many listed ones, descents win.
constexpr std::size_t listedPerDescent = 16;

// How many bytes from `from` on all the texts share (which all share the bytes before it).
std::size_t sharedFrom(std::span<const BatchText> batch, std::size_t from) {
    const std::string_view first = batch.front().key.text;
    std::size_t shared = first.size() > from ? first.size() - from : 0;
    for (const BatchText& t : batch) {
        const std::string_view text = t.key.text;
        std::size_t i = 0;
        while (i < shared && from + i < text.size() && text[from + i] == first[from + i])
            ++i;
        shared = i;
    }
    return shared;
}

// Eight folded bytes of a text from `from` on, as a number that orders as the bytes do; a text
// that ends before them is padded with zero bytes, which order before any byte, as a shorter
// text orders before a longer one that begins with it.
std::uint64_t headOf(std::string_view text, std::size_t from) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t at = from + i;
        const auto c = at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
        head = (head << 8) | ((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    }
    return head;
}

// Sorts texts that agree (folded) on their first `from` bytes by collation, equal texts in
// batch order: by the eight bytes after what they all share, then each run of equal heads by
// the eight after those. The texts of a load share long prefixes (their folders), and each
// level is a sort of numbers that reads every text once.
void sortFrom(std::span<BatchText> run, std::size_t from, bool descending) {
    const std::size_t at = from + sharedFrom(run, from);
    for (BatchText& t : run)
        t.head = headOf(t.key.text, at);
    std::stable_sort(run.begin(), run.end(), [descending](const BatchText& a, const BatchText& b) {
        return descending ? a.head > b.head : a.head < b.head;
    });
    for (std::size_t i = 0, j = 0; i < run.size(); i = j) {
        bool longer = false; // a text of the run goes on past these eight bytes
        for (j = i; j < run.size() && run[j].head == run[i].head; ++j)
            longer = longer || run[j].key.text.size() > at + 8;
        const std::span<BatchText> alike = run.subspan(i, j - i);
        if (alike.size() > 1 && longer) {
            sortFrom(alike, at + 8, descending);
        } else if (alike.size() > 1) { // alike but for their lengths (zero bytes at the end)
            std::stable_sort(alike.begin(), alike.end(),
                             [descending](const BatchText& a, const BatchText& b) {
                                 const int c = list_tree::compareKeys(a.key, b.key);
                                 return descending ? c > 0 : c < 0;
                             });
        }
    }
}

// Sorts by collation, equal texts in batch order.
void sortBatch(std::vector<BatchText>& batch, bool descending) {
    if (!batch.empty())
        sortFrom(batch, 0, descending);
}

} // namespace

// The texts that may go in, in batch order; with `unique`, those whose text is listed are left
// out, their listed item noted in entryIds (when it is kept).
std::vector<ListBatchText> ListStore::gatherBatch(std::span<const std::string_view> texts,
                                                  bool unique,
                                                  std::vector<ItemId>& entryIds) const {
    std::vector<BatchText> batch;
    batch.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::uint32_t hash = unique ? TextIndex::hashOf(texts[i]) : 0;
        if (unique) {
            const std::span<const ItemId> listed = index_.find(texts[i], hash, tree_);
            if (!listed.empty()) {
                if (!entryIds.empty())
                    entryIds[i] = listed.front();
                continue;
            }
        }
        batch.push_back(
            {{texts[i], list_tree::hasUpper(texts[i])}, 0, hash, static_cast<std::uint32_t>(i)});
    }
    return batch;
}

// Makes the items (not linked yet) in the order given. With `unique`, each joins the text index
// at once, so that a repeat later in the batch finds it; a sorted batch keeps equal texts in
// batch order, so the first of the repeats is the one kept.
std::vector<ItemId> ListStore::makeBatch(std::span<const ListBatchText> batch, bool unique,
                                         std::vector<ItemId>& entryIds) {
    std::vector<ItemId> added;
    added.reserve(batch.size());
    for (const BatchText& t : batch) {
        std::size_t where = 0;
        ItemId id = unique ? index_.lookup(t.key.text, t.hash, tree_, where) : nil;
        if (id == nil) {
            id = tree_.make(t.key.text);
            added.push_back(id);
            if (unique)
                index_.addAt(where, id, t.hash); // a new text: no place among equals needed
        }
        if (!entryIds.empty())
            entryIds[t.at] = id;
    }
    return added;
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

// Links made items into the list: sorted ones in sorted place, others in order at index.
void ListStore::linkBatch(std::vector<ItemId>& added, ListPlace place, std::size_t index) {
    if (added.empty())
        return;
    const bool rebuild = size() <= added.size() * listedPerDescent;
    std::vector<ItemId> listed;
    if (rebuild)
        listed = tree_.inOrder();
    std::vector<std::uint32_t> gaps;
    if (place == ListPlace::atIndex)
        gaps.assign(added.size(), static_cast<std::uint32_t>(index));
    else
        gaps = placeBatch(added, place == ListPlace::sortDescending, rebuild ? &listed : nullptr);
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

// Texts of this very list move when its text block grows: the batch goes in from copies.
std::size_t ListStore::insertCopies(std::span<const std::string_view> texts, ListPlace place,
                                    std::size_t index, bool unique,
                                    std::span<std::size_t> entries) {
    const std::vector<std::string> copies(texts.begin(), texts.end());
    const std::vector<std::string_view> views(copies.begin(), copies.end());
    return insertBatch(views, place, index, unique, entries);
}

std::size_t ListStore::insertBatch(std::span<const std::string_view> texts, ListPlace place,
                                   std::size_t index, bool unique, std::span<std::size_t> entries) {
    assert(entries.empty() || entries.size() == texts.size());
    if (place == ListPlace::atIndex && index > size())
        return npos;
    if (std::any_of(texts.begin(), texts.end(), [this](auto t) { return tree_.holds(t); }))
        return insertCopies(texts, place, index, unique, entries);
    std::vector<ItemId> entryIds(entries.size(), nil);
    std::vector<BatchText> batch = gatherBatch(texts, unique, entryIds);
    std::uint64_t bytes = 0;
    for (const BatchText& t : batch)
        bytes += t.key.text.size();
    if (!tree_.canAdd(batch.size(), bytes))
        return npos;
    if (place != ListPlace::atIndex)
        sortBatch(batch, place == ListPlace::sortDescending);
    tree_.reserve(batch.size(), bytes);
    index_.reserve(size() + batch.size());
    std::vector<ItemId> added = makeBatch(batch, unique, entryIds);
    linkBatch(added, place, index);
    if (!unique) {
        for (ItemId id : added)
            index_.add(id, tree_);
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = tree_.indexOf(entryIds[i]);
    return added.size();
}
