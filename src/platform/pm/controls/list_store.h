// The items of a list box or of a combo box's list: texts, item handles and selection flags in
// list order, kept fast for lists of 100,000 entries and more.
//
// The items sit in an order-statistic tree (a treap keyed by position) whose subtrees know their
// item count and their number of selected items. So reading or changing an item by index,
// inserting at an index and finding the next selected item each cost O(log n). The store
// counts the neighbouring pairs that are out of ascending and of descending order: while a
// list is sorted, a sorted insertion is a binary descent. At the first sorted insertion into a
// list that an insertion by index or a new text left unsorted, the subtrees start to keep the
// items that collate first and last in them (one O(n) pass, then until the list is cleared),
// so a sorted insertion still finds the first greater item in O(log n). A hash index of the texts
// finds an exact, case-sensitive text in O(log n) as well. Every operation takes effect at once:
// what a caller sees is exactly what one-at-a-time insertion gives.
#pragma once

#include "platform/os2types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// How a search compares an item's text with the text searched for.
enum class ListMatch {
    whole,     // the whole item text equals the text
    prefix,    // the item text begins with the text
    substring, // the item text contains the text
};

class ListStore {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    ListStore();
    ~ListStore();
    ListStore(ListStore&&) noexcept;
    ListStore& operator=(ListStore&&) noexcept;
    ListStore(const ListStore&) = delete;
    ListStore& operator=(const ListStore&) = delete;

    // The collation of sorted insertion: ASCII letters compare without case, every other byte
    // by its unsigned value. Returns <0, 0 or >0. Texts that differ only in case are equal.
    static int collate(std::string_view a, std::string_view b);

    std::size_t size() const;

    // Inserts an item (handle 0, not selected) before the item at index; index == size()
    // appends. Returns the new item's index, or npos (list unchanged) when index > size().
    std::size_t insertAt(std::size_t index, std::string text);
    // Inserts an item before the first item that collates after it (ascending) or before it
    // (descending), so equal texts keep the order in which they were inserted; at the end when
    // there is none. On an unsorted list the rule still holds item by item. Returns the index.
    std::size_t insertSorted(std::string text, bool descending);
    // Removes the item at index. False (list unchanged) when index is out of range.
    bool erase(std::size_t index);
    void clear();

    // The text of the item at index, or nullptr when index is out of range.
    const std::string* textAt(std::size_t index) const;
    // Replaces an item's text; its handle and selection stay. False when out of range.
    bool setText(std::size_t index, std::string text);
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

    // The index of the first item at `from` or after it that matches text, continuing from the
    // start of the list up to `from` when none does; npos when no item matches (or from is out
    // of range and the list is empty). A whole, case-sensitive match uses the text index.
    std::size_t search(std::string_view text, ListMatch match, bool caseSensitive,
                       std::size_t from) const;

    struct Node; // one item and the summary of its subtree (defined in list_tree.h)

private:
    using NodePtr = std::unique_ptr<Node>;

    Node* nodeAt(std::size_t index) const;
    std::size_t indexOf(const Node* node) const;
    std::unique_ptr<Node> makeNode(std::string text);
    void countPair(const Node* before, const Node* after, int sign);
    void countNeighbours(const Node* node, int sign);
    std::size_t insertNode(std::size_t index, NodePtr node);
    void refreshPath(Node* node);
    void indexAdd(Node* node);
    void indexRemove(Node* node);
    std::size_t searchExact(std::string_view text, std::size_t from) const;
    std::size_t searchScan(std::string_view text, ListMatch match, bool caseSensitive,
                           std::size_t from) const;

    NodePtr root_;             // the tree of all items, in list order
    std::size_t descents_ = 0; // neighbouring pairs whose second item collates before the first
    std::size_t ascents_ = 0;  // neighbouring pairs whose second item collates after the first
    bool bounds_ = false;      // the subtrees keep their first and last items (list unsorted)
    std::uint32_t seed_ = 0x9E3779B9u; // state of the generator of treap priorities
    // The items of each text in list order; the key views the text of the first of them.
    std::unordered_map<std::string_view, std::vector<Node*>> byText_;
};
