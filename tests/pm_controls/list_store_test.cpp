// The list store against a plain vector that does every operation the obvious, slow way.
#include "platform/pm/controls/list_store.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The reference's item holds the same text, handle and selection that the store is asked for;
// `serial` exists just on this side, to find an item again after others have moved it.
struct RefItem {
    std::string text;
    ULONG handle = 0;
    bool selected = false;
    unsigned serial = 0; // which insertion made the item
};

// One-at-a-time semantics, one linear pass per operation.
struct RefList {
    std::vector<RefItem> items;
    // Counts up before use, so the first item gets 1 and 0 is free to mean "not inserted".
    // Emptying `items` leaves it running, so serials do not repeat.
    unsigned serials = 0;

    // `i` may equal the size, which appends, but must not exceed it; callers check that before
    // they come here.
    std::size_t insertAt(std::size_t i, const std::string& text) {
        items.insert(items.begin() + static_cast<long>(i), RefItem{text, 0, false, ++serials});
        return i;
    }

    // Stops at the first item that belongs strictly after the text, so the new one goes behind its
    // equals. The list need not be sorted: "c" into z b d f gives 0, because "z" already collates
    // after it.
    std::size_t insertSorted(const std::string& text, bool descending) {
        std::size_t i = 0;
        for (; i < items.size(); ++i) {
            // Negative when the item collates before the text. For "c" into b d ascending, "b"
            // gives a negative value and is passed, "d" a positive one and ends the loop at 1.
            const int c = ListStore::collate(items[i].text, text);
            if (descending ? c < 0 : c > 0)
                break;
        }
        return insertAt(i, text);
    }

    std::size_t indexOfSerial(unsigned serial) const {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].serial == serial)
                return i;
        return ListStore::npos;
    }

    // A batch as the caller would do it one text at a time: with `unique`, an exact search
    // first; then a sorted insertion, or an insertion at index, index + 1, ... Returns the
    // number inserted and fills `entries` with each text's index afterwards.
    std::size_t insertBatch(const std::vector<std::string>& texts, ListPlace place,
                            std::size_t index, bool unique, std::vector<std::size_t>& entries) {
        // Remembers which item each text became; 0 marks a text that was left out as already
        // listed.
        std::vector<unsigned> serialOf(texts.size(), 0);
        std::size_t inserted = 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The search sees the texts this batch has inserted so far, so a repeat within the
            // batch is dropped just like one that was listed before. It is case-sensitive: "rock"
            // does not keep "Rock" out.
            if (unique && search(texts[i], ListMatch::whole, true, 0) != ListStore::npos)
                continue;
            // Counting inserted texts rather than using `i` keeps the new items adjacent when some
            // in between are skipped.
            if (place == ListPlace::atIndex)
                insertAt(index + inserted, texts[i]);
            else
                insertSorted(texts[i], place == ListPlace::sortDescending);
            serialOf[i] = serials;
            ++inserted;
        }
        // Indexes are read after the last insertion, because a later text can push an earlier one
        // down. With {"b", "a", "b"} into an empty list, "b" goes in at 0, then "a" takes 0 and
        // moves it to 1; the repeat finds that same item, giving {1, 0, 1}.
        entries.assign(texts.size(), 0);
        for (std::size_t i = 0; i < texts.size(); ++i)
            entries[i] = serialOf[i] != 0 ? indexOfSerial(serialOf[i])
                                          : search(texts[i], ListMatch::whole, true, 0);
        return inserted;
    }

    // Tries each item once, beginning with `from` itself and wrapping at the end. Without `cs`
    // both sides are folded, but just A to Z, so bytes above 127 still have to match exactly. An
    // empty text is a prefix of whatever item comes first.
    std::size_t search(const std::string& text, ListMatch match, bool cs, std::size_t from) const {
        auto fold = [](std::string s) {
            for (char& c : s)
                c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            return s;
        };
        // A start beyond the last item means the top, not a failure.
        if (from >= items.size())
            from = 0;
        for (std::size_t k = 0; k < items.size(); ++k) {
            // In an empty list the loop body does not run, so the remainder is not taken by zero.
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

// Compares all that can be read from the store with the reference. A failed ASSERT here leaves
// just this function, so callers that go on in a loop look at HasFailure() themselves.
void expectSame(const ListStore& store, const RefList& ref, const std::string& where) {
    ASSERT_EQ(store.size(), ref.items.size()) << where;
    std::size_t selected = 0;
    for (std::size_t i = 0; i < ref.items.size(); ++i) {
        ASSERT_TRUE(store.textAt(i).has_value()) << where;
        EXPECT_EQ(*store.textAt(i), ref.items[i].text) << where << " item " << i;
        EXPECT_EQ(store.handleAt(i), ref.items[i].handle) << where << " item " << i;
        EXPECT_EQ(store.isSelected(i), ref.items[i].selected) << where << " item " << i;
        selected += ref.items[i].selected ? 1 : 0;
    }
    EXPECT_EQ(store.selectedCount(), selected) << where;
    // The index just past the last item must give no text, which catches a store that holds on to
    // an item too many.
    EXPECT_FALSE(store.textAt(ref.items.size()).has_value()) << where;
}

// Texts from a small alphabet so that equal texts, texts equal but for case and prefixes of
// one another are common.
std::string randomText(std::mt19937& rng) {
    // The remainder by 5 picks one of the five letters and leaves out the terminating zero.
    // Lengths run from 0 to 3, so empty texts turn up as well.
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
    return static_cast<int>(rng() % 12);
}
int mostlySortedOperation(std::mt19937& rng) {
    // 21 entries, matching the remainder below; change both together. Sorted insertions take 8 of
    // them, while insertion by index and replacing a text, which can break the order, have one
    // each.
    static const int mix[] = {0, 0, 0, 0, 1, 1, 1, 1, 8, 8, 9, 3, 3, 6, 7, 5, 4, 2, 10, 11, 11};
    return mix[rng() % 21];
}

// A batch of random texts (sometimes long enough that the list is rebuilt, mostly short
// enough that each item descends), inserted at a random place, compared with one-at-a-time
// insertion.
void batchStep(std::mt19937& rng, ListStore& store, RefList& ref, bool mostlySorted,
               const std::string& where) {
    // One batch in eight has 0 to 39 texts, the others 0 to 3, so empty batches are covered too.
    std::vector<std::string> texts(rng() % 8 == 0 ? rng() % 40 : rng() % 4);
    for (std::string& t : texts)
        t = randomText(rng);
    // Index and descending placement each come up once in 20 for the mostly sorted mix and once in
    // 6 otherwise; the remaining picks are ascending.
    const unsigned pick = rng() % (mostlySorted ? 20 : 6);
    const ListPlace place = pick == 0   ? ListPlace::atIndex
                            : pick == 1 ? ListPlace::sortDescending
                                        : ListPlace::sortAscending;
    // Runs from 0 to one beyond the valid end; for the sorted places it is passed along but does
    // not affect the reference.
    const std::size_t index = rng() % (ref.items.size() + 2);
    const bool unique = rng() % 4 != 0;
    // The views point into `texts`, which must therefore stay unchanged until the store has taken
    // the batch.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    std::vector<std::size_t> entries(texts.size(), ListStore::npos);
    // The reference cannot insert beyond its end, so it is left alone here; the comparison that
    // follows the step then shows that the refused batch changed nothing in the store.
    if (place == ListPlace::atIndex && index > ref.items.size()) {
        ASSERT_EQ(store.insertBatch(views, place, index, unique, entries), ListStore::npos)
            << where;
        return;
    }
    std::vector<std::size_t> expected;
    ASSERT_EQ(store.insertBatch(views, place, index, unique, entries),
              ref.insertBatch(texts, place, index, unique, expected))
        << where;
    EXPECT_EQ(entries, expected) << where;
}

// Plays the same random operations on store and reference and compares them after each one. The
// seed fixes the whole sequence, so a failure can be repeated from the seed and step in its
// message. Adding or removing a single draw from `rng` changes everything that follows it.
void runRandomSequence(unsigned seed, int steps, int (*operation)(std::mt19937&)) {
    const bool mostlySorted = operation == mostlySortedOperation;
    std::mt19937 rng(seed);
    ListStore store;
    RefList ref;
    for (int step = 0; step < steps; ++step) {
        const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
        const std::size_t n = ref.items.size();
        // Of the values 0 to n + 1, n is valid for an insertion but out of range for operations on
        // an existing item, and n + 1 is out of range for both.
        const std::size_t index = rng() % (n + 2); // sometimes one past the end, or further
        const std::string text = randomText(rng);
        const int op = operation(rng);
        switch (op) {
        case 0:
        case 1: {
            // A descending insertion into an ascending list usually breaks its order, so the
            // mostly sorted mix makes it rare: one in 40 instead of one in 4.
            const bool descending = rng() % (mostlySorted ? 40 : 4) == 0;
            ASSERT_EQ(store.insertSorted(text, descending), ref.insertSorted(text, descending))
                << where;
            break;
        }
        case 2: {
            // The bound here is `index <= n`, unlike the cases below, because inserting at n
            // appends.
            const std::size_t expected = index <= n ? ref.insertAt(index, text) : ListStore::npos;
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
            // The item at `index` counts too, and an index at or beyond the end finds nothing.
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
            // Emptying the list is kept rare so that it can grow: with twelve equally likely
            // operations it comes about once in 120 steps, some three times in a run of 400.
            if (rng() % 10 == 0) {
                store.clear();
                ref.items.clear();
            } else {
                store.clearSelection();
                for (RefItem& item : ref.items)
                    item.selected = false;
            }
            break;
        case 11:
            batchStep(rng, store, ref, mostlySorted, where);
            break;
        }
        // Comparing after every step ties a difference to the operation that caused it, rather
        // than to a later one that happened to reveal it.
        expectSame(store, ref, where);
        // A fatal assertion inside batchStep or expectSame returns to this loop; without this
        // check the run would go on with two lists that already differ.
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

// Small batches into long lists, sorted either way or not at all, where each new item descends
// into the tree instead of the list being rebuilt; texts from a wider alphabet, some long.
TEST(ListStoreModel, SmallBatchesIntoLongListsMatchOneAtATimeReference) {
    // Shape 0 is an ascending list, 1 a descending one, and 2 an ascending one with a large text
    // put on top.
    for (int shape = 0; shape < 3; ++shape) {
        std::mt19937 rng(100 + shape);
        ListStore store;
        RefList ref;
        std::vector<std::size_t> entries, expected;
        // Gives 0 to 6 letters, and one time in five adds up to 59 'x'. It draws from the shared
        // `rng`, so each call returns another text.
        auto text = [&rng] {
            std::string s = randomText(rng) + randomText(rng);
            return rng() % 5 == 0 ? s + std::string(rng() % 60, 'x') : s;
        };
        for (int i = 0; i < 400; ++i) {
            // Held in a variable because both lists need the same text; calling text() twice would
            // give them different ones.
            const std::string t = text();
            store.insertSorted(t, shape == 1);
            ref.insertSorted(t, shape == 1);
        }
        if (shape == 2) { // a list that insertion by index left unsorted
            // "zzz" collates after whatever text() produces, so an ascending insertion must go in
            // front of it, at the top, however the rest is ordered.
            store.insertAt(0, "zzz");
            ref.insertAt(0, "zzz");
        }
        for (int step = 0; step < 300; ++step) {
            std::vector<std::string> texts(1 + rng() % 5);
            for (std::string& t : texts)
                t = text();
            const std::vector<std::string_view> views(texts.begin(), texts.end());
            // Periods of three for the direction and four for `unique` bring up all four
            // combinations within twelve steps. The list's own order is ignored on purpose, so
            // batches also arrive against it.
            const ListPlace place =
                step % 3 == 0 ? ListPlace::sortDescending : ListPlace::sortAscending;
            const bool unique = step % 4 != 0;
            // Reset each time, so that an entry the store fails to write shows up as npos instead
            // of passing with the value of the step before.
            entries.assign(texts.size(), ListStore::npos);
            const std::string where =
                "shape " + std::to_string(shape) + " step " + std::to_string(step);
            ASSERT_EQ(store.insertBatch(views, place, 0, unique, entries),
                      ref.insertBatch(texts, place, 0, unique, expected))
                << where;
            EXPECT_EQ(entries, expected) << where;
            expectSame(store, ref, where);
            if (testing::Test::HasFailure())
                return;
        }
    }
}

// Named batches: (listed texts, batch, place, unique, expected list, number inserted, entries).
struct BatchCase {
    const char* name;
    std::vector<std::string> listed;
    std::vector<std::string_view> batch;
    ListPlace place;
    bool unique;
    std::vector<std::string> expected;
    std::size_t inserted;
    // One index per batch text, in batch order, valid once the whole batch is in; a text that was
    // left out gets the index of the listed item equal to it.
    std::vector<std::size_t> entries;
};

// Two rows traced: with "Rock" listed, "ROCK" and "rock" go behind it to 1 and 2, while "Rock"
// itself is found at 0, giving {1, 2, 0}. In the descending row "a" goes behind "b" to 1, then "c"
// takes 0 and pushes it to 2, giving {2, 0}.
const BatchCase batchCases[] = {
    {"repeats within the batch: the first is kept",
     {},
     {"b", "a", "b"},
     ListPlace::sortAscending,
     true,
     {"a", "b"},
     2,
     {1, 0, 1}},
    {"listed texts are left out",
     {"a", "c"},
     {"c", "b", "a"},
     ListPlace::sortAscending,
     true,
     {"a", "b", "c"},
     1,
     {2, 1, 0}},
    {"case variants are other texts, after equal listed ones, in batch order",
     {"Rock"},
     {"ROCK", "rock", "Rock"},
     ListPlace::sortAscending,
     true,
     {"Rock", "ROCK", "rock"},
     2,
     {1, 2, 0}},
    {"without unique every text goes in",
     {"a"},
     {"a", "a"},
     ListPlace::sortAscending,
     false,
     {"a", "a", "a"},
     2,
     {1, 2}},
    {"descending", {"b"}, {"a", "c"}, ListPlace::sortDescending, true, {"c", "b", "a"}, 2, {2, 0}},
    {"at an index, in batch order",
     {"x", "y"},
     {"q", "p"},
     ListPlace::atIndex,
     false,
     {"x", "q", "p", "y"},
     2,
     {1, 2}},
    {"at the end", {"x"}, {"b", "a"}, ListPlace::atIndex, true, {"x", "b", "a"}, 2, {1, 2}},
    {"an empty batch", {"x"}, {}, ListPlace::sortAscending, true, {"x"}, 0, {}},
};

TEST(ListStoreBatch, TableOfCases) {
    for (const BatchCase& c : batchCases) {
        ListStore store;
        // Appending by index keeps the listed texts in the order written.
        for (const std::string& t : c.listed)
            store.insertAt(store.size(), t);
        std::vector<std::size_t> entries(c.batch.size());
        // Index 1 falls between "x" and "y" in the two-item row and is the end of the list in the
        // row that has just "x".
        const std::size_t index =
            c.place == ListPlace::atIndex ? std::min<std::size_t>(1, store.size()) : 0;
        EXPECT_EQ(store.insertBatch(c.batch, c.place, index, c.unique, entries), c.inserted)
            << c.name;
        EXPECT_EQ(entries, c.entries) << c.name;
        // Fatal, because the loop below dereferences textAt for each expected item and must not
        // run past a shorter list.
        ASSERT_EQ(store.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(*store.textAt(i), c.expected[i]) << c.name << " item " << i;
    }
}

// A batch beyond the end is refused whole; texts read from the list itself may be inserted
// again although its text block moves while it grows.
TEST(ListStoreBatch, RefusalAndTextsOfTheListItself) {
    ListStore store;
    for (const char* t : {"b", "a"})
        store.insertAt(store.size(), t);
    const std::vector<std::string_view> one{"c"};
    // The list has two items, so 2 would append and 3 is the first index refused.
    EXPECT_EQ(store.insertBatch(one, ListPlace::atIndex, 3, false), ListStore::npos);
    EXPECT_EQ(store.size(), 2u);
    std::vector<std::string_view> own;
    for (std::size_t i = 0; i < store.size(); ++i)
        own.push_back(*store.textAt(i));
    for (int round = 0; round < 12; ++round) { // doubles the list each time
        // The views are read anew each round, as the insertion before may have moved the text they
        // pointed to.
        own.clear();
        for (std::size_t i = 0; i < store.size(); ++i)
            own.push_back(*store.textAt(i));
        ASSERT_EQ(store.insertBatch(own, ListPlace::atIndex, store.size(), false), own.size());
    }
    // Two items doubled twelve times make 8192. Each round appends the whole list to itself, so
    // the pattern b, a repeats down to the last pair.
    ASSERT_EQ(store.size(), 2u << 12);
    EXPECT_EQ(*store.textAt(store.size() - 2), "b");
    EXPECT_EQ(*store.textAt(store.size() - 1), "a");
    // The text passed in is again the list's own. No item collates after "b", so it goes to the
    // end, whose index is the old size.
    EXPECT_EQ(store.insertSorted(*store.textAt(0), false), 2u << 12);
}

// Texts replaced and deleted leave holes that compaction reclaims; every text, handle and
// selection stays whole through it.
TEST(ListStoreItems, ChurnOfLongTextsKeepsEveryItem) {
    std::mt19937 rng(7);
    ListStore store;
    RefList ref;
    for (int step = 0; step < 20'000; ++step) {
        const std::size_t n = ref.items.size();
        // The step number makes each text different, so a mix-up between two items shows; the 0 to
        // 199 letters behind it vary the length, so a replacement seldom fits the old space
        // exactly.
        const std::string text = std::to_string(step) + std::string(rng() % 200, 'a' + step % 26);
        // Below 50 items each step inserts; from there on the four operations are equally likely,
        // so the list stays populated while texts keep being replaced and removed.
        const unsigned op = n < 50 ? 0 : rng() % 4;
        // In contrast to the random sequences above, the index is kept in range here, so results
        // need no check; the test for 0 avoids a remainder by zero.
        const std::size_t index = n == 0 ? 0 : rng() % n;
        if (op == 0) {
            store.insertAt(index, text);
            ref.insertAt(index, text);
        } else if (op == 1) {
            store.erase(index);
            ref.items.erase(ref.items.begin() + static_cast<long>(index));
        } else if (op == 2) {
            store.setText(index, text);
            ref.items[index].text = text;
        } else {
            store.setHandle(index, ULONG(step));
            store.setSelected(index, true);
            ref.items[index].handle = ULONG(step);
            ref.items[index].selected = true;
        }
        // A comparison walks the whole list, so it is made every 1000 steps and once more after
        // the last: 21 times in all.
        if (step % 1000 == 0)
            expectSame(store, ref, "step " + std::to_string(step));
    }
    expectSame(store, ref, "end");
}

// Named cases of sorted insertion: (texts inserted in order, ascending?, expected list).
struct SortedCase {
    const char* name;
    std::vector<std::string> inserts;
    // True asks for the reverse order; equal texts still stay in the order they were inserted.
    bool descending;
    std::vector<std::string> expected;
    // The index each insertion gave at that moment, not the final one: for "c", "a", "b" it is 0,
    // 0, 1, although "c" ends up at 2.
    std::vector<std::size_t> returned;
};

// In the last row each text goes in at 0, in front of the one before. The byte e4 has to compare
// as 228; read as a signed char it would be negative and sort before "a".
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
    // "z" at the top already collates after "c". A search that trusted the order of the list could
    // settle between "b" and "d" instead.
    EXPECT_EQ(store.insertSorted("c", false), 0u);
    EXPECT_EQ(*store.textAt(0), "c");
}

TEST(ListStoreItems, HandleAndSelectionTravelWithTheItem) {
    ListStore store;
    store.insertSorted("m", false);
    store.setHandle(0, 77);
    store.setSelected(0, true);
    // "a" goes in above "m" and moves it from 0 to 1; erasing "a" later moves it back. The handle
    // and the selection must follow both times.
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

// The start index is itself examined: from 1 the search passes "a" and stops at 2, from 3 it
// passes "b" and stops at 4. With item 4 gone, the same search from 3 has to come round to 0.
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
    // Ignoring case, "X" matches "x", and the search still begins at 1, so it gives 2 and not 0.
    EXPECT_EQ(store.search("X", ListMatch::whole, false, 1), 2u);
    store.setText(0, "y"); // the index follows a changed text
    EXPECT_EQ(store.search("x", ListMatch::whole, true, 0), 2u);
    EXPECT_EQ(store.search("y", ListMatch::whole, true, 0), 0u);
}

TEST(ListStoreSearch, EmptyListFindsNothing) {
    ListStore store;
    // An empty prefix would match whatever item exists, so npos here comes from the list having
    // none. The next call starts beyond the end, which must not matter either.
    EXPECT_EQ(store.search("", ListMatch::prefix, false, 0), ListStore::npos);
    EXPECT_EQ(store.search("a", ListMatch::whole, true, 5), ListStore::npos);
    EXPECT_EQ(store.nextSelected(0), ListStore::npos);
    EXPECT_FALSE(store.erase(0));
}

} // namespace
