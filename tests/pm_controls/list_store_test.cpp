// The list store against a plain vector that does every operation the obvious, slow way.
#include "platform/pm/controls/list_store.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

struct RefItem {
    std::string text;
    ULONG handle = 0;
    bool selected = false;
};

// One-at-a-time semantics, one linear pass per operation.
struct RefList {
    std::vector<RefItem> items;

    std::size_t insertSorted(const std::string& text, bool descending) {
        std::size_t i = 0;
        for (; i < items.size(); ++i) {
            const int c = ListStore::collate(items[i].text, text);
            if (descending ? c < 0 : c > 0)
                break;
        }
        items.insert(items.begin() + static_cast<long>(i), RefItem{text});
        return i;
    }

    std::size_t search(const std::string& text, ListMatch match, bool cs, std::size_t from) const {
        auto fold = [](std::string s) {
            for (char& c : s)
                c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            return s;
        };
        if (from >= items.size())
            from = 0;
        for (std::size_t k = 0; k < items.size(); ++k) {
            const std::size_t i = (from + k) % items.size();
            const std::string hay = cs ? items[i].text : fold(items[i].text);
            const std::string needle = cs ? text : fold(text);
            const bool hit = match == ListMatch::whole    ? hay == needle
                             : match == ListMatch::prefix ? hay.starts_with(needle)
                                                          : hay.find(needle) != std::string::npos;
            if (hit)
                return i;
        }
        return ListStore::npos;
    }
};

void expectSame(const ListStore& store, const RefList& ref, const std::string& where) {
    ASSERT_EQ(store.size(), ref.items.size()) << where;
    std::size_t selected = 0;
    for (std::size_t i = 0; i < ref.items.size(); ++i) {
        ASSERT_NE(store.textAt(i), nullptr) << where;
        EXPECT_EQ(*store.textAt(i), ref.items[i].text) << where << " item " << i;
        EXPECT_EQ(store.handleAt(i), ref.items[i].handle) << where << " item " << i;
        EXPECT_EQ(store.isSelected(i), ref.items[i].selected) << where << " item " << i;
        selected += ref.items[i].selected ? 1 : 0;
    }
    EXPECT_EQ(store.selectedCount(), selected) << where;
    EXPECT_EQ(store.textAt(ref.items.size()), nullptr) << where;
}

// Texts from a small alphabet so that equal texts, texts equal but for case and prefixes of
// one another are common.
std::string randomText(std::mt19937& rng) {
    static const char letters[] = "aAbB/";
    std::string s;
    const int length = static_cast<int>(rng() % 4);
    for (int i = 0; i < length; ++i)
        s += letters[rng() % 5];
    return s;
}

// Operation kinds of the sequences below (the cases of the switch), and a mix that keeps the
// list sorted most of the time, so that the store's sorted path and its switch to the unsorted
// one are both exercised.
int anyOperation(std::mt19937& rng) {
    return static_cast<int>(rng() % 11);
}
int mostlySortedOperation(std::mt19937& rng) {
    static const int mix[] = {0, 0, 0, 0, 1, 1, 1, 1, 8, 8, 9, 3, 3, 6, 7, 5, 4, 2, 10, 0};
    return mix[rng() % 20];
}

void runRandomSequence(unsigned seed, int steps, int (*operation)(std::mt19937&)) {
    std::mt19937 rng(seed);
    ListStore store;
    RefList ref;
    for (int step = 0; step < steps; ++step) {
        const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
        const std::size_t n = ref.items.size();
        const std::size_t index = rng() % (n + 2); // sometimes one past the end, or further
        const std::string text = randomText(rng);
        const int op = operation(rng);
        switch (op) {
        case 0:
        case 1: {
            const bool descending = rng() % (operation == anyOperation ? 4 : 40) == 0;
            ASSERT_EQ(store.insertSorted(text, descending), ref.insertSorted(text, descending))
                << where;
            break;
        }
        case 2: {
            const std::size_t expected = index <= n ? index : ListStore::npos;
            if (index <= n)
                ref.items.insert(ref.items.begin() + static_cast<long>(index), RefItem{text});
            ASSERT_EQ(store.insertAt(index, text), expected) << where;
            break;
        }
        case 3:
            ASSERT_EQ(store.erase(index), index < n) << where;
            if (index < n)
                ref.items.erase(ref.items.begin() + static_cast<long>(index));
            break;
        case 4:
            ASSERT_EQ(store.setText(index, text), index < n) << where;
            if (index < n)
                ref.items[index].text = text;
            break;
        case 5: {
            const ULONG handle = rng();
            ASSERT_EQ(store.setHandle(index, handle), index < n) << where;
            if (index < n)
                ref.items[index].handle = handle;
            break;
        }
        case 6: {
            const bool on = rng() % 3 != 0;
            ASSERT_EQ(store.setSelected(index, on), index < n) << where;
            if (index < n)
                ref.items[index].selected = on;
            break;
        }
        case 7: {
            std::size_t expected = ListStore::npos;
            for (std::size_t i = index; i < n && expected == ListStore::npos; ++i)
                if (ref.items[i].selected)
                    expected = i;
            ASSERT_EQ(store.nextSelected(index), expected) << where;
            break;
        }
        case 8:
        case 9: {
            const auto match = static_cast<ListMatch>(rng() % 3);
            const bool cs = rng() % 2 == 0;
            ASSERT_EQ(store.search(text, match, cs, index), ref.search(text, match, cs, index))
                << where << " text '" << text << "'";
            break;
        }
        case 10:
            if (rng() % 10 == 0) {
                store.clear();
                ref.items.clear();
            } else {
                store.clearSelection();
                for (RefItem& item : ref.items)
                    item.selected = false;
            }
            break;
        }
        expectSame(store, ref, where);
        if (testing::Test::HasFailure())
            return;
    }
}

TEST(ListStoreModel, RandomSequencesMatchOneAtATimeReference) {
    for (unsigned seed = 1; seed <= 60; ++seed)
        runRandomSequence(seed, 400, anyOperation);
}

TEST(ListStoreModel, MostlySortedSequencesMatchOneAtATimeReference) {
    for (unsigned seed = 1; seed <= 60; ++seed)
        runRandomSequence(seed, 400, mostlySortedOperation);
}

// Named cases of sorted insertion: (texts inserted in order, ascending?, expected list).
struct SortedCase {
    const char* name;
    std::vector<std::string> inserts;
    bool descending;
    std::vector<std::string> expected;
    std::vector<std::size_t> returned;
};

const SortedCase sortedCases[] = {
    {"ascending distinct", {"c", "a", "b"}, false, {"a", "b", "c"}, {0, 0, 1}},
    {"descending distinct", {"a", "c", "b"}, true, {"c", "b", "a"}, {0, 0, 1}},
    // Equal texts keep their insertion order: a later equal text goes after the earlier ones.
    {"equal texts in insertion order",
     {"Rock", "rock", "ROCK"},
     false,
     {"Rock", "rock", "ROCK"},
     {0, 1, 2}},
    {"equal texts descending", {"b", "B", "a"}, true, {"b", "B", "a"}, {0, 1, 2}},
    {"case ignored in order",
     {"beta", "Alpha", "alpha2"},
     false,
     {"Alpha", "alpha2", "beta"},
     {0, 0, 1}},
    {"prefix sorts first", {"ab", "a", "abc"}, false, {"a", "ab", "abc"}, {0, 0, 2}},
    {"bytes above 127 after ASCII", {"\xe4", "z", "a"}, false, {"a", "z", "\xe4"}, {0, 0, 0}},
};

TEST(ListStoreSorted, TableOfCases) {
    for (const SortedCase& c : sortedCases) {
        ListStore store;
        for (std::size_t i = 0; i < c.inserts.size(); ++i)
            EXPECT_EQ(store.insertSorted(c.inserts[i], c.descending), c.returned[i]) << c.name;
        ASSERT_EQ(store.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(*store.textAt(i), c.expected[i]) << c.name << " item " << i;
    }
}

// A sorted insertion into a list that an insertion by index left unsorted goes before the first
// item that collates after it, as a pass from the top would place it.
TEST(ListStoreSorted, UnsortedListUsesFirstGreaterItem) {
    ListStore store;
    for (const char* t : {"b", "d", "f"})
        store.insertSorted(t, false);
    store.insertAt(0, "z"); // z b d f
    EXPECT_EQ(store.insertSorted("c", false), 0u);
    EXPECT_EQ(*store.textAt(0), "c");
}

TEST(ListStoreItems, HandleAndSelectionTravelWithTheItem) {
    ListStore store;
    store.insertSorted("m", false);
    store.setHandle(0, 77);
    store.setSelected(0, true);
    store.insertSorted("a", false);
    store.insertSorted("z", false);
    EXPECT_EQ(store.handleAt(1), 77u);
    EXPECT_TRUE(store.isSelected(1));
    EXPECT_EQ(store.nextSelected(0), 1u);
    store.erase(0);
    EXPECT_EQ(store.handleAt(0), 77u);
    EXPECT_EQ(store.nextSelected(0), 0u);
    store.setText(0, "q"); // a new text keeps handle and selection
    EXPECT_EQ(store.handleAt(0), 77u);
    EXPECT_TRUE(store.isSelected(0));
}

TEST(ListStoreSearch, ExactSearchFindsFirstFromStartAndWraps) {
    ListStore store;
    for (const char* t : {"x", "a", "x", "b", "x"})
        store.insertAt(store.size(), t);
    EXPECT_EQ(store.search("x", ListMatch::whole, true, 0), 0u);
    EXPECT_EQ(store.search("x", ListMatch::whole, true, 1), 2u);
    EXPECT_EQ(store.search("x", ListMatch::whole, true, 3), 4u);
    store.erase(4);
    EXPECT_EQ(store.search("x", ListMatch::whole, true, 3), 0u); // wrapped to the top
    EXPECT_EQ(store.search("X", ListMatch::whole, true, 0), ListStore::npos);
    EXPECT_EQ(store.search("X", ListMatch::whole, false, 1), 2u);
    store.setText(0, "y"); // the index follows a changed text
    EXPECT_EQ(store.search("x", ListMatch::whole, true, 0), 2u);
    EXPECT_EQ(store.search("y", ListMatch::whole, true, 0), 0u);
}

TEST(ListStoreSearch, EmptyListFindsNothing) {
    ListStore store;
    EXPECT_EQ(store.search("", ListMatch::prefix, false, 0), ListStore::npos);
    EXPECT_EQ(store.search("a", ListMatch::whole, true, 5), ListStore::npos);
    EXPECT_EQ(store.nextSelected(0), ListStore::npos);
    EXPECT_FALSE(store.erase(0));
}

} // namespace
