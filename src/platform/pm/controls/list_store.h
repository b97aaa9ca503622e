// The items of a list box or of a combo box's list: texts, item handles and selection flags in
// list order, kept fast and lean for lists of 100,000 entries and more.
//
// The items sit in an order-statistic treap (a tree keyed by position, list_tree.h) whose
// subtrees know their item count and their number of selected items, so reading or changing
// an item by index, inserting at an index and finding the next selected item each cost
// O(log n). The texts live in one block of bytes, the items in 32-byte nodes named by 32-bit
// ids, and a hash index of the texts finds an exact, case-sensitive text in O(1); a list
// takes well under twice the bytes of its texts and is freed in a few steps.
//
// The store counts the neighbouring pairs that are out of ascending and of descending order:
// while a list is sorted, a sorted insertion is a binary descent. At the first sorted
// insertion into a list that an insertion by index or a new text left unsorted, the subtrees
// start to keep the items that collate first and last in them (one O(n) pass, then until the
// list is cleared), so a sorted insertion still finds its place in O(log n). Every operation
// takes effect at once: what a caller sees is exactly what one-at-a-time insertion gives, also
// after a batch (insertBatch).
#pragma once

#include "platform/os2types.h"
#include "platform/pm/controls/list_tree.h"
#include "platform/pm/controls/text_index.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How a search compares an item's text with the text searched for.
enum class ListMatch {
    whole,     // the whole item text equals the text
    prefix,    // the item text begins with the text
    substring, // the item text contains the text
};

// Where a batch goes: each text in sorted place, or the texts in order from an index on.
enum class ListPlace {
    sortAscending,
    sortDescending,
    atIndex,
};

struct ListBatchText; // a text of a batch on its way in (list_batch.cpp)

class ListStore {
public:
    static constexpr std::size_t npos = list_tree::npos;
    // An item for as long as it is listed, whatever its index becomes.
    using ItemId = list_tree::ItemId;

    // The collation of sorted insertion: ASCII letters compare without case, every other byte
    // by its unsigned value. Returns <0, 0 or >0. Texts that differ only in case are equal.
    static int collate(std::string_view a, std::string_view b);

    std::size_t size() const { return tree_.size(); }

    // Inserts an item (handle 0, not selected) before the item at index; index == size()
    // appends. Returns the new item's index, or npos (list unchanged) when index > size() or
    // the store is full (4 GiB of text or 2^31 items).
    std::size_t insertAt(std::size_t index, std::string_view text);
    // Inserts an item before the first item that collates after it (ascending) or before it
    // (descending), so equal texts keep the order in which they were inserted; at the end when
    // there is none. On an unsorted list the rule still holds item by item. Returns the index,
    // or npos (list unchanged) when the store is full.
    std::size_t insertSorted(std::string_view text, bool descending);
    // Inserts texts in one step, giving exactly the list that inserting them one at a time in
    // their order gives (insertSorted, or insertAt index, index + 1, ...). With `unique`, a
    // text is left out when an item has exactly (case-sensitively) its text already or an
    // earlier text of the batch is the same: as a search for the exact text before each
    // insertion does. Sorted batches cost O(m log m) for the sort and O(m log n) or O(n + m)
    // for the merge, whichever is less. When `entries` is given (one per text), it receives
    // each text's index after the batch: its new item, or the listed item with its text (the
    // first one). Returns the number inserted, or npos (list unchanged) when `index` is beyond
    // size() for atIndex or the store cannot hold the batch.
    std::size_t insertBatch(std::span<const std::string_view> texts, ListPlace place,
                            std::size_t index, bool unique, std::span<std::size_t> entries = {});
    // Removes the item at index. False (list unchanged) when index is out of range.
    bool erase(std::size_t index);
    // Removes every item and frees the memory in a few steps.
    void clear();

    // The text of the item at index, or nothing when index is out of range. The view stays
    // valid until the list next changes.
    std::optional<std::string_view> textAt(std::size_t index) const;
    // Replaces an item's text; its handle and selection stay. False when out of range (or
    // the store is full).
    bool setText(std::size_t index, std::string_view text);
    // The item handle at index; 0 when out of range.
    ULONG handleAt(std::size_t index) const;
    bool setHandle(std::size_t index, ULONG handle);
    // Whether the item at index is selected; false when out of range.
    bool isSelected(std::size_t index) const;
    bool setSelected(std::size_t index, bool selected);
    std::size_t selectedCount() const;
    // The index of the first selected item at index `from` or after it; npos when none.
    std::size_t nextSelected(std::size_t from) const;
    // Deselects every item.
    void clearSelection();

    // The item at index (0 when out of range), and the index of a listed item.
    ItemId idAt(std::size_t index) const { return tree_.at(index); }
    std::size_t indexOf(ItemId id) const { return tree_.indexOf(id); }

    // The index of the first item at `from` or after it that matches text, continuing from the
    // start of the list up to `from` when none does; npos when no item matches (or from is out
    // of range and the list is empty). A whole, case-sensitive match uses the text index.
    std::size_t search(std::string_view text, ListMatch match, bool caseSensitive,
                       std::size_t from) const;

private:
    std::size_t link(std::size_t index, ItemId id);
    std::size_t sortedPlace(list_tree::Key key, bool descending);
    void countPair(ItemId before, ItemId after, int sign);
    void countNeighbours(ItemId id, int sign);
    void recountPairs(std::span<const ItemId> order);
    std::vector<ListBatchText> gatherBatch(std::span<const std::string_view> texts, bool unique,
                                           std::vector<ItemId>& entryIds) const;
    std::vector<ItemId> makeBatch(std::span<const ListBatchText> batch, bool unique,
                                  std::vector<ItemId>& entryIds);
    std::vector<std::uint32_t> placeBatch(std::vector<ItemId>& added, bool descending,
                                          const std::vector<ItemId>* listed);
    void linkBatch(std::vector<ItemId>& added, ListPlace place, std::size_t index);
    std::size_t insertCopies(std::span<const std::string_view> texts, ListPlace place,
                             std::size_t index, bool unique, std::span<std::size_t> entries);
    std::size_t searchExact(std::string_view text, std::size_t from) const;
    std::size_t searchScan(std::string_view text, ListMatch match, bool caseSensitive,
                           std::size_t from) const;

    list_tree::ListTree tree_; // the items in list order, with their texts
    TextIndex index_;          // the items of each text
    std::size_t descents_ = 0; // neighbouring pairs whose second item collates before the first
    std::size_t ascents_ = 0;  // neighbouring pairs whose second item collates after the first
};
