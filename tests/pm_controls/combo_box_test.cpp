// Combo boxes: what selecting, showing the list and typing report to the owner, the field
// that shows the selection, and the list messages with their error results.
#include "control_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using pmtest::idx;
using pmtest::Owner;
using pmtest::send;
using pmtest::Sent;

// The field changes before the selection is reported, so an owner handling CBN_LBSELECT can
// already read the new text.
const Sent selectItemInFileList24[] = {{WM_CONTROL, 24, CBN_EFCHANGE},
                                       {WM_CONTROL, 24, CBN_LBSELECT}};
const Sent openListOfFileList24[] = {{WM_CONTROL, 24, CBN_SHOWLIST}};
const Sent typeIntoFileList24[] = {{WM_CONTROL, 24, CBN_EFCHANGE}};
// Enter sends the same two notifications as a selection and then CBN_ENTER as the last.
const Sent enterOnItemOfFileList24[] = {
    {WM_CONTROL, 24, CBN_EFCHANGE}, {WM_CONTROL, 24, CBN_LBSELECT}, {WM_CONTROL, 24, CBN_ENTER}};
const std::vector<Sent> nothing;

std::string textOf(HWND window) {
    // A text must fit in 511 bytes and its NUL to come back whole.
    char buffer[512];
    WinQueryWindowText(window, sizeof buffer, buffer);
    return buffer;
}

// Index and buffer size share one parameter as two 16-bit halves, so this form reaches entries up
// to 65,535. The size must not exceed the 300 bytes of the buffer.
std::string itemText(HWND list, LONG index, USHORT size = 260) {
    // The starting text tells a query that wrote nothing from one that wrote an empty text.
    char buffer[300] = "unchanged";
    send(list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(index), size), buffer);
    return buffer;
}

struct FileList {
    Owner owner;
    // The initializer uses owner, which therefore has to stay declared before it.
    HWND combo = owner.create(WC_COMBOBOX, CBS_DROPDOWN, 24);
    FileList() {
        send(combo, EM_SETTEXTLIMIT, MPFROMSHORT(260));
        for (const char* path : {"c:\\mp3\\b.mp3", "c:\\mp3\\a.mp3", "c:\\mp3\\c.mp3"})
            send(combo, LM_INSERTITEM, idx(LIT_SORTASCENDING), MPFROMP(path));
        // Whatever the setup reported is dropped, so a test sees just the messages it causes.
        owner.clear();
    }
};

// The main window's Next relies on this: LM_SELECTITEM reports CBN_LBSELECT exactly once.
TEST(ComboBox, SelectItemReportsSelectionOnce) {
    FileList f;
    EXPECT_EQ(send(f.combo, LM_SELECTITEM, idx(1), MPFROMLONG(TRUE)), TRUE);
    EXPECT_SEQUENCE(selectItemInFileList24, f.owner.sent);
    EXPECT_EQ(textOf(f.combo), "c:\\mp3\\b.mp3");
    EXPECT_EQ(send(f.combo, LM_QUERYSELECTION, idx(LIT_FIRST)), 1);
}

// A dialog that selects the entry already selected still hears of it (once), so a flag it
// sets before selecting is always cleared by the notification.
TEST(ComboBox, SelectingTheSelectedItemAgainReportsAgain) {
    FileList f;
    send(f.combo, LM_SELECTITEM, idx(0), MPFROMLONG(TRUE));
    f.owner.clear();
    // The field's text is the same as before, yet CBN_EFCHANGE is expected again along with
    // CBN_LBSELECT.
    send(f.combo, LM_SELECTITEM, idx(0), MPFROMLONG(TRUE));
    EXPECT_SEQUENCE(selectItemInFileList24, f.owner.sent);
}

TEST(ComboBox, FieldShowsTheSelectionWhenReporting) {
    FileList f;
    std::string shown;
    // LIT_ERROR is not a possible selection, so a callback that never ran would fail the checks at
    // the end.
    LONG selected = LIT_ERROR;
    f.owner.onNotify = [&](const Sent& s) {
        // CBN_EFCHANGE reaches this callback first; the values are taken at the later
        // CBN_LBSELECT, when field and selection must agree.
        if (s.code == CBN_LBSELECT) {
            shown = textOf(f.combo);
            selected = send(f.combo, LM_QUERYSELECTION, idx(LIT_FIRST));
        }
    };
    send(f.combo, LM_SELECTITEM, idx(2), MPFROMLONG(TRUE));
    EXPECT_EQ(shown, "c:\\mp3\\c.mp3");
    EXPECT_EQ(selected, 2);
}

TEST(ComboBox, ShowListReportsOpeningOnly) {
    FileList f;
    send(f.combo, CBM_SHOWLIST, MPFROMLONG(TRUE));
    EXPECT_EQ(send(f.combo, CBM_ISLISTSHOWING), TRUE);
    // Hiding the list is silent, so the two calls leave a single CBN_SHOWLIST in the sequence.
    send(f.combo, CBM_SHOWLIST, MPFROMLONG(FALSE));
    EXPECT_EQ(send(f.combo, CBM_ISLISTSHOWING), FALSE);
    EXPECT_SEQUENCE(openListOfFileList24, f.owner.sent);
}

TEST(ComboBox, PersonChoosingAnItemSelectsAndClosesTheList) {
    FileList f;
    ASSERT_TRUE(inputShowList(f.combo, true));
    // Opening the list reported CBN_SHOWLIST, which is not part of what choosing an item sends.
    f.owner.clear();
    ASSERT_TRUE(inputSelect(f.combo, 2));
    EXPECT_SEQUENCE(selectItemInFileList24, f.owner.sent);
    EXPECT_EQ(send(f.combo, CBM_ISLISTSHOWING), FALSE);
    f.owner.clear();
    // The list is closed by now. Enter on item 0 still moves the selection there from item 2 and
    // reports it before CBN_ENTER.
    ASSERT_TRUE(inputEnter(f.combo, 0));
    EXPECT_SEQUENCE(enterOnItemOfFileList24, f.owner.sent);
}

TEST(ComboBox, TypingIntoTheField) {
    FileList f;
    ASSERT_TRUE(inputText(f.combo, "c:\\new.mp3"));
    // The whole text arrives as one change, and no CBN_LBSELECT follows: typing is not a
    // selection.
    EXPECT_SEQUENCE(typeIntoFileList24, f.owner.sent);
    EXPECT_EQ(textOf(f.combo), "c:\\new.mp3");
    Owner owner;
    const HWND genres = owner.create(WC_COMBOBOX, CBS_DROPDOWNLIST, 16);
    EXPECT_FALSE(inputText(genres, "Rock")); // a drop-down list has no editable field
}

// Deleting, clearing and renaming change the field without reporting: a dialog that is
// refilling its list must not take that for the person's choice.
TEST(ComboBox, DeleteAndRenameUpdateTheFieldSilently) {
    FileList f;
    send(f.combo, LM_SELECTITEM, idx(1), MPFROMLONG(TRUE));
    f.owner.clear();
    // Item 1 is the one shown, so its new text must reach the field as well.
    EXPECT_EQ(send(f.combo, LM_SETITEMTEXT, idx(1), MPFROMP("c:\\mp3\\renamed.mp3")), TRUE);
    EXPECT_EQ(textOf(f.combo), "c:\\mp3\\renamed.mp3");
    EXPECT_EQ(send(f.combo, EM_SETFIRSTCHAR, MPFROMLONG(0)), TRUE);
    // The new text would sort elsewhere or not, but the item keeps its index; the field follows
    // the selected item, not the one last renamed.
    EXPECT_EQ(send(f.combo, LM_SETITEMTEXT, idx(0), MPFROMP("c:\\mp3\\0.mp3")), TRUE);
    EXPECT_EQ(textOf(f.combo), "c:\\mp3\\renamed.mp3"); // not the shown item
    // Deleting the selected item empties the field and leaves no selection; it does not pass to a
    // neighbour.
    EXPECT_EQ(send(f.combo, LM_DELETEITEM, idx(1)), 2); // the count left
    EXPECT_EQ(textOf(f.combo), "");
    EXPECT_EQ(send(f.combo, LM_QUERYSELECTION, idx(LIT_FIRST)), LIT_NONE);
    // Selected again so that LM_DELETEALL has a text in the field to clear.
    send(f.combo, LM_SELECTITEM, idx(0), MPFROMLONG(TRUE));
    // The selection above reports, so its messages are dropped before LM_DELETEALL is watched.
    f.owner.clear();
    EXPECT_EQ(send(f.combo, LM_DELETEALL), TRUE);
    EXPECT_EQ(textOf(f.combo), "");
    EXPECT_EQ(send(f.combo, LM_QUERYITEMCOUNT), 0);
    EXPECT_SEQUENCE(nothing, f.owner.sent);
}

TEST(ComboBox, InsertReturnsTheNewIndex) {
    Owner owner;
    const HWND combo = owner.create(WC_COMBOBOX, CBS_DROPDOWNLIST, 16);
    EXPECT_EQ(send(combo, LM_INSERTITEM, idx(LIT_SORTASCENDING), MPFROMP("Rock")), 0);
    EXPECT_EQ(send(combo, LM_INSERTITEM, idx(LIT_SORTASCENDING), MPFROMP("Blues")), 0);
    // Sorting ignores case: "jazz" goes between "Blues" and "Rock", at 1. By byte values the
    // lowercase j would come after "Rock".
    EXPECT_EQ(send(combo, LM_INSERTITEM, idx(LIT_SORTASCENDING), MPFROMP("jazz")), 1);
    EXPECT_EQ(send(combo, LM_INSERTITEM, idx(LIT_END), MPFROMP("Zydeco")), 3);
    EXPECT_EQ(send(combo, LM_INSERTITEM, idx(0), MPFROMP("(none)")), 0);
    // "(none)" at the top sorts below "Pop", so a descending insertion stops right there and gives
    // 0, although the list as a whole is not in descending order.
    EXPECT_EQ(send(combo, LM_INSERTITEM, idx(LIT_SORTDESCENDING), MPFROMP("Pop")), 0);
    // The LIT_ codes passed whole as LONGs work the same.
    EXPECT_EQ(send(combo, LM_INSERTITEM, MPFROMLONG(ULONG(LIT_END)), MPFROMP("last")), 6);
    const char* expected[] = {"Pop", "(none)", "Blues", "jazz", "Rock", "Zydeco", "last"};
    ASSERT_EQ(send(combo, LM_QUERYITEMCOUNT), 7);
    for (LONG i = 0; i < 7; ++i)
        EXPECT_EQ(itemText(combo, i), expected[i]) << i;
}

TEST(ComboBox, ItemHandlesTravelWithTheirItems) {
    Owner owner;
    const HWND combo = owner.create(WC_COMBOBOX, CBS_DROPDOWNLIST, 16);
    const LONG rock = send(combo, LM_INSERTITEM, idx(LIT_SORTASCENDING), MPFROMP("Rock"));
    send(combo, LM_SETITEMHANDLE, idx(rock), MPFROMLONG(17));
    send(combo, LM_INSERTITEM, idx(LIT_SORTASCENDING), MPFROMP("Blues"));
    send(combo, LM_INSERTITEM, idx(0), MPFROMP("(none)"));
    // "Rock" went in at 0 and was pushed to 1 by "Blues" and to 2 by "(none)"; its handle moved
    // with it. "Blues", now at 1, never got a handle and answers 0.
    EXPECT_EQ(send(combo, LM_QUERYITEMHANDLE, idx(2)), 17);
    EXPECT_EQ(send(combo, LM_QUERYITEMHANDLE, idx(1)), 0);
}

struct SearchCase {
    const char* name;
    USHORT flags;
    // The search begins after this item and goes on past the end to the top. From 0, "ALPHA" skips
    // item 0 and finds 3; from 2, the prefix "Alpha" comes round to 0. LIT_FIRST begins with item
    // 0 itself.
    LONG start;
    const char* text;
    // LIT_NONE means that nothing matched, LIT_ERROR that the start was bad: 4 is one past the
    // last of the four items.
    LONG expected;
};
// Items: 0 "Alpha", 1 "beta", 2 "Alphabet", 3 "alpha".
const SearchCase searchCases[] = {
    {"exact, case-sensitive", LSS_CASESENSITIVE, LIT_FIRST, "alpha", 3},
    {"exact ignoring case finds the first", 0, LIT_FIRST, "alpha", 0},
    {"exact ignoring case after 0", 0, 0, "ALPHA", 3},
    {"exact needs the whole text", LSS_CASESENSITIVE, LIT_FIRST, "Alph", LIT_NONE},
    {"prefix", LSS_PREFIX | LSS_CASESENSITIVE, 0, "Alpha", 2},
    {"prefix wraps to the top", LSS_PREFIX | LSS_CASESENSITIVE, 2, "Alpha", 0},
    {"substring ignoring case", LSS_SUBSTRING, LIT_FIRST, "ABE", 2},
    {"not found", LSS_SUBSTRING, LIT_FIRST, "gamma", LIT_NONE},
    {"bad start index", 0, 4, "beta", LIT_ERROR},
};

TEST(ComboBox, SearchString) {
    Owner owner;
    const HWND combo = owner.create(WC_COMBOBOX, CBS_DROPDOWN, 24);
    // Added at the end, not sorted, because the expected results name the items by this order.
    for (const char* t : {"Alpha", "beta", "Alphabet", "alpha"})
        send(combo, LM_INSERTITEM, idx(LIT_END), MPFROMP(t));
    for (const SearchCase& c : searchCases) {
        // Flags and start share one parameter, so the start is cut to 16 bits; the negative
        // LIT_FIRST must still be recognised in that form.
        const LONG found =
            send(combo, LM_SEARCHSTRING, MPFROM2SHORT(c.flags, static_cast<USHORT>(c.start)),
                 MPFROMP(c.text));
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

TEST(ComboBox, QueryItemTextRespectsTheBuffer) {
    FileList f;
    EXPECT_EQ(itemText(f.combo, 0, 7), "c:\\mp3"); // six bytes and the NUL
    // The length leaves out the NUL: c:\mp3\a.mp3 has 12 bytes.
    EXPECT_EQ(send(f.combo, LM_QUERYITEMTEXTLENGTH, idx(0)), 12);
    EXPECT_EQ(itemText(f.combo, 7), ""); // a bad index gives an empty text
}

// Every bad index gets the message's one error result and changes nothing.
struct BadIndexCase {
    const char* name;
    ULONG msg;
    LONG index;
    // The error result belongs to the message: FALSE where success is TRUE, LIT_ERROR where an
    // index or count is returned, and 0 for a handle.
    LONG expected;
};
// The list has three items, so 3 is the first index beyond them. The insertion row uses 4, because
// 3 is the place right after the last item.
const BadIndexCase badIndexCases[] = {
    {"select beyond the end", LM_SELECTITEM, 3, FALSE},
    {"select a LIT code", LM_SELECTITEM, LIT_ERROR, FALSE},
    {"delete beyond the end", LM_DELETEITEM, 3, LIT_ERROR},
    {"delete LIT_NONE", LM_DELETEITEM, LIT_NONE, LIT_ERROR},
    {"set text beyond the end", LM_SETITEMTEXT, 9, FALSE},
    {"set handle beyond the end", LM_SETITEMHANDLE, 3, FALSE},
    {"query handle beyond the end", LM_QUERYITEMHANDLE, 3, 0},
    {"text length beyond the end", LM_QUERYITEMTEXTLENGTH, 3, LIT_ERROR},
    {"top index beyond the end", LM_SETTOPINDEX, 3, FALSE},
    {"query selection after the end", LM_QUERYSELECTION, 3, LIT_ERROR},
    {"insert beyond the end", LM_INSERTITEM, 4, LIT_ERROR},
};

TEST(ComboBox, BadIndexesGiveOneErrorResult) {
    for (const BadIndexCase& c : badIndexCases) {
        // A new list for each row, so a change made by one message cannot hide in the next.
        FileList f;
        // Item 1 is selected so that a message that wrongly moves or drops the selection is
        // noticed.
        send(f.combo, LM_SELECTITEM, idx(1), MPFROMLONG(TRUE));
        f.owner.clear();
        // All rows pass a text, so the messages that need one have just the index to refuse.
        EXPECT_EQ(send(f.combo, c.msg, idx(c.index), MPFROMP("x")), c.expected) << c.name;
        EXPECT_EQ(send(f.combo, LM_QUERYITEMCOUNT), 3) << c.name;
        EXPECT_EQ(send(f.combo, LM_QUERYSELECTION, idx(LIT_FIRST)), 1) << c.name;
        EXPECT_EQ(itemText(f.combo, 1), "c:\\mp3\\b.mp3") << c.name;
        EXPECT_SEQUENCE(nothing, f.owner.sent) << c.name;
    }
}

TEST(ComboBox, NoTextIsRefused) {
    FileList f;
    EXPECT_EQ(send(f.combo, LM_INSERTITEM, idx(LIT_END), nullptr), LIT_ERROR);
    // 0xFFFF is LIT_FIRST in 16 bits, a good start, so the missing text alone causes the error.
    EXPECT_EQ(send(f.combo, LM_SEARCHSTRING, MPFROM2SHORT(0, 0xFFFF), nullptr), LIT_ERROR);
    EXPECT_EQ(send(f.combo, LM_QUERYITEMCOUNT), 3);
}

// Lists beyond 32767 entries take their indexes whole (MPFROMLONG) and answer with LONGs.
TEST(ComboBox, IndexesBeyondAShort) {
    Owner owner;
    const HWND combo = owner.create(WC_COMBOBOX, CBS_DROPDOWN, 24);
    for (int i = 0; i < 40'000; ++i) {
        // Counting from 100,000 gives all names the same length and ties them to their index: item
        // 39,999 is "f139999".
        const std::string path = "f" + std::to_string(100'000 + i);
        send(combo, LM_INSERTITEM, idx(LIT_END), MPFROMP(path.c_str()));
    }
    EXPECT_EQ(send(combo, LM_QUERYITEMCOUNT), 40'000);
    // Taken as a signed 16-bit number, 39,999 would be -25,537, so neither the index sent nor the
    // one returned may pass through a SHORT.
    EXPECT_EQ(send(combo, LM_SELECTITEM, MPFROMLONG(39'999), MPFROMLONG(TRUE)), TRUE);
    EXPECT_EQ(send(combo, LM_QUERYSELECTION, idx(LIT_FIRST)), 39'999);
    EXPECT_EQ(textOf(combo), "f139999");
    EXPECT_EQ(send(combo, LM_SEARCHSTRING, MPFROM2SHORT(LSS_CASESENSITIVE, USHORT(LIT_FIRST)),
                   MPFROMP("f135000")),
              35'000);
    // The result is the number of items left, which is itself beyond a SHORT here.
    EXPECT_EQ(send(combo, LM_DELETEITEM, MPFROMLONG(35'000)), 39'999);
}

// A file list of 100,000 entries: MPFROM2SHORT cannot name entry 70,000, the wide query can.
TEST(ComboBox, ItemTextOfEntriesBeyondSixteenBits) {
    Owner owner;
    const HWND combo = owner.create(WC_COMBOBOX, CBS_DROPDOWN, 24);
    for (int i = 0; i < 100'000; ++i) {
        const std::string path = "f" + std::to_string(100'000 + i);
        send(combo, LM_INSERTITEM, idx(LIT_END), MPFROMP(path.c_str()));
    }
    char buffer[16] = "";
    // Cut to 16 bits, 70,000 would become 4,464 and give "f104464". The result is the number of
    // bytes copied, without the NUL.
    EXPECT_EQ(send(combo, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(70'000, sizeof buffer), buffer), 7);
    EXPECT_STREQ(buffer, "f170000");
    // A size of 4 leaves room for three bytes and the NUL, so "f199999" is cut to "f19" and 3 is
    // returned.
    EXPECT_EQ(send(combo, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(99'999, 4), buffer), 3);
    EXPECT_STREQ(buffer, "f19");
    // 100,000 equals the count and is the first index past the end; nothing is copied.
    EXPECT_EQ(send(combo, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(100'000, sizeof buffer), buffer),
              0);
    EXPECT_EQ(itemText(combo, 2), "f100002"); // the short packing still works
}

// The file list pattern: search the exact text, insert sorted when absent.
TEST(ComboBox, SearchBeforeInsertKeepsEntriesUnique) {
    Owner owner;
    const HWND combo = owner.create(WC_COMBOBOX, CBS_DROPDOWN, 24);
    for (const char* path : {"b.mp3", "a.mp3", "b.mp3", "c.mp3", "a.mp3"}) {
        const LONG found = send(combo, LM_SEARCHSTRING,
                                MPFROM2SHORT(LSS_CASESENSITIVE, USHORT(LIT_FIRST)), MPFROMP(path));
        // Insertion depends on LIT_NONE, not on any negative result, so a failed search would add
        // nothing. The second b.mp3 and a.mp3 are found, and five paths give three entries.
        if (found == LIT_NONE)
            send(combo, LM_INSERTITEM, idx(LIT_SORTASCENDING), MPFROMP(path));
    }
    ASSERT_EQ(send(combo, LM_QUERYITEMCOUNT), 3);
    EXPECT_EQ(itemText(combo, 0), "a.mp3");
    EXPECT_EQ(itemText(combo, 2), "c.mp3");
}

// A batch goes into the file list as a search and a sorted insertion of each path would put
// it; the selection and the field stay with their item, and nothing is reported.
TEST(ComboBox, InsertMultiItemsIntoTheFileList) {
    FileList list; // a b c
    send(list.combo, LM_SELECTITEM, idx(1), MPFROMLONG(TRUE));
    list.owner.clear();
    const char* const paths[] = {"c:\\mp3\\d.mp3", "c:\\mp3\\a.mp3", "c:\\mp3\\0.mp3",
                                 "c:\\mp3\\d.mp3"};
    LONG indexes[4] = {};
    // The record gives the place, the number of texts and the flags, and names an array that
    // receives one index per text. That array must have room for as many entries as there are
    // texts.
    LISTINSERT batch{LIT_SORTASCENDING, 4, LIF_UNIQUE, indexes};
    // The result counts new items, not texts: a.mp3 is already listed and the second d.mp3 repeats
    // the first, which leaves d.mp3 and 0.mp3.
    EXPECT_EQ(send(list.combo, LM_INSERTMULTITEMS, MPFROMP(&batch), MPFROMP(paths)), 2);
    // The indexes hold for the finished list 0, a, b, c, d. The first d.mp3 gets 4, although it
    // would have stood at 3 before 0.mp3 went in on top; a text already present gets the index of
    // its item.
    const LONG expectedIndexes[] = {4, 1, 0, 4};
    EXPECT_TRUE(std::equal(std::begin(indexes), std::end(indexes), std::begin(expectedIndexes)));
    EXPECT_EQ(send(list.combo, LM_QUERYITEMCOUNT), 5);
    EXPECT_EQ(itemText(list.combo, 0), "c:\\mp3\\0.mp3");
    EXPECT_EQ(itemText(list.combo, 4), "c:\\mp3\\d.mp3");
    // The selected b.mp3 moved from 1 to 2 when 0.mp3 was placed above it.
    EXPECT_EQ(send(list.combo, LM_QUERYSELECTION, idx(LIT_FIRST)), 2);
    EXPECT_EQ(textOf(list.combo), "c:\\mp3\\b.mp3");
    EXPECT_SEQUENCE(nothing, list.owner.sent);
}

// A batch with any bad part inserts nothing.
TEST(ComboBox, InsertMultiItemsRefusals) {
    FileList list;
    const char* const good[] = {"x", "y"};
    // The first text is good, so a batch that inserted as it went would leave "x" behind before
    // reaching the hole.
    const char* const withHole[] = {"x", nullptr};
    struct Row {
        const char* name;
        LONG where;
        const void* texts;
        // When false, a null pointer is sent in place of the LISTINSERT record.
        bool record;
        LONG result;
    };
    const Row rows[] = {
        {"no record", LIT_END, good, false, LIT_ERROR},
        {"a missing text", LIT_SORTASCENDING, withHole, true, LIT_ERROR},
        {"no texts", LIT_END, nullptr, true, LIT_ERROR},
        {"an index beyond the end", 4, good, true, LIT_ERROR},
        {"a LIT_ code that places nothing", LIT_CURSOR, good, true, LIT_ERROR},
    };
    for (const Row& row : rows) {
        LISTINSERT batch{row.where, 2, 0, nullptr};
        EXPECT_EQ(send(list.combo, LM_INSERTMULTITEMS, row.record ? MPFROMP(&batch) : nullptr,
                       MPFROMP(row.texts)),
                  row.result)
            << row.name;
        // The rows share one list, so the count must still be 3 after each of them.
        EXPECT_EQ(send(list.combo, LM_QUERYITEMCOUNT), 3) << row.name;
    }
    LISTINSERT none{LIT_END, 0, 0, nullptr};
    // With a count of 0 there is nothing to read, so null texts are accepted and 0 is returned,
    // not LIT_ERROR.
    EXPECT_EQ(send(list.combo, LM_INSERTMULTITEMS, MPFROMP(&none), nullptr), 0);
    // An index equal to the count is allowed and appends; the batch keeps its order, with "x" at 3
    // and "y" at 4.
    LISTINSERT atEnd{3, 2, 0, nullptr};
    EXPECT_EQ(send(list.combo, LM_INSERTMULTITEMS, MPFROMP(&atEnd), MPFROMP(good)), 2);
    EXPECT_EQ(itemText(list.combo, 4), "y");
}

// 60,000 paths with repeats and case variants in scan order: one batch gives exactly the list
// that LM_SEARCHSTRING and LM_INSERTITEM give path by path, read back in the wide form.
TEST(ComboBox, InsertMultiItemsEqualsSearchAndInsertOneByOne) {
    std::vector<std::string> paths;
    for (int i = 0; i < 60'000; ++i) {
        // 7919 and 50,000 share no factor, so n runs through all values before it repeats, and
        // entries i and i + 50,000 get the same n. The product stays below 476 million and fits an
        // int.
        const int n = (i * 7919) % 50'000; // every path below 10,000 comes twice
        // A repeat may differ in case: i = 1 gives /music/62/7919.mp3 and i = 50,001 gives
        // /Music/62/7919.mp3, both to be kept. For i = 2 and i = 50,002 both are
        // /music/27/15838.mp3, and the second is dropped.
        paths.push_back((i % 3 == 0 ? "/Music/" : "/music/") + std::to_string(n % 97) + "/" +
                        std::to_string(n) + ".mp3");
    }
    Owner owner;
    const HWND oneByOne = owner.create(WC_COMBOBOX, CBS_DROPDOWN, 24);
    const HWND batched = owner.create(WC_COMBOBOX, CBS_DROPDOWN, 25);
    // The first seed is also the path made for i = 38,395, so the batch meets an entry listed
    // before it; "/zzz" is not among the paths.
    for (const char* seed : {"/music/5/5.mp3", "/zzz"}) { // listed before the batch
        send(oneByOne, LM_INSERTITEM, MPFROMLONG(ULONG(LIT_SORTASCENDING)), MPFROMP(seed));
        send(batched, LM_INSERTITEM, MPFROMLONG(ULONG(LIT_SORTASCENDING)), MPFROMP(seed));
    }
    for (const std::string& path : paths) {
        // The search respects case while the sorted insertion does not, so paths that differ in
        // case alone are both kept and stand next to each other in the order.
        if (send(oneByOne, LM_SEARCHSTRING, MPFROM2SHORT(LSS_CASESENSITIVE, USHORT(LIT_FIRST)),
                 MPFROMP(path.c_str())) == LIT_NONE)
            send(oneByOne, LM_INSERTITEM, MPFROMLONG(ULONG(LIT_SORTASCENDING)),
                 MPFROMP(path.c_str()));
    }
    std::vector<const char*> texts;
    // The pointers refer to the strings in paths, which must not be changed until the batch has
    // been sent.
    for (const std::string& path : paths)
        texts.push_back(path.c_str());
    // The null array means that no indexes are wanted back.
    LISTINSERT batch{LIT_SORTASCENDING, ULONG(texts.size()), LIF_UNIQUE, nullptr};
    const LONG inserted = send(batched, LM_INSERTMULTITEMS, MPFROMP(&batch), MPFROMP(texts.data()));
    const LONG count = send(oneByOne, LM_QUERYITEMCOUNT);
    // The count includes the two seeds, which the batch did not insert.
    ASSERT_EQ(inserted, count - 2);
    // Equal counts are required before the loop, which uses one range of indexes for both lists.
    ASSERT_EQ(send(batched, LM_QUERYITEMCOUNT), count);
    char a[64], b[64];
    for (LONG i = 0; i < count; ++i) {
        send(oneByOne, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(i, sizeof a), a);
        send(batched, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(i, sizeof b), b);
        // Stops at the first difference, since one misplaced entry would shift and report
        // thousands after it.
        ASSERT_STREQ(a, b) << "entry " << i;
    }
}

} // namespace
