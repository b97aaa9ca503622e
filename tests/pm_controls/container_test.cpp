// Containers: their records and columns, what the cells show, and the message sequences of
// the person's actions and of editing in place.
#include "container_test_support.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using pmtest::Owner;
using pmtest::send;
using pmtest::Sent;
using pmtest::Track;
using pmtest::TrackContainer;
using pmtest::TrackText;

// These constants stand where a record's address is expected. They are markers for a position and
// must not be dereferenced.
RECORDCORE* const First = reinterpret_cast<RECORDCORE*>(CMA_FIRST);
RECORDCORE* const End = reinterpret_cast<RECORDCORE*>(CMA_END);

// The expected form of a notification from the test container, for comparing with what the owner
// recorded.
Sent control(USHORT code) {
    return {WM_CONTROL, TrackContainer::Id, code};
}

// Answers the number of records in the container afterwards, or 0 for a refusal. `count` must
// match the chain that starts at `first`; by default the records go to the end.
LONG insert(HWND container, Track* first, ULONG count, RECORDCORE* after = End) {
    RECORDINSERT where{sizeof where, after, count};
    return send(container, CM_INSERTRECORD, MPFROMP(first), MPFROMP(&where));
}

// Answers the number of records left, or -1 for a refusal. The count travels in 16 bits, and 0
// stands for all records, so an empty list would not mean "remove nothing". Without `CMA_FREE` the
// records stay allocated and can be inserted again.
LONG removeRecords(HWND container, std::vector<Track*> records, USHORT flags = 0) {
    return send(container, CM_REMOVERECORD, MPFROMP(records.data()),
                MPFROM2SHORT(USHORT(records.size()), flags));
}

// For `CMA_FIRST` and `CMA_LAST` the reference is null; for `CMA_NEXT` and `CMA_PREV` it is the
// record to start from. Null comes back when there is no such record.
RECORDCORE* query(HWND container, RECORDCORE* reference, USHORT order) {
    return static_cast<RECORDCORE*>(PVOIDFROMMP(
        WinSendMsg(container, CM_QUERYRECORD, MPFROMP(reference), MPFROM2SHORT(order, 0))));
}

CNRINFO infoOf(HWND container) {
    CNRINFO info{};
    send(container, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMLONG(sizeof info));
    return info;
}

// The track numbers 3, 1, 2 differ from the order of the rows, so a sort by track visibly moves
// them. Many tests below rely on these positions: b.mp3 is row 1, with the title "Evening".
const std::vector<TrackText> album = {
    {"a.mp3", 3, 200, "Morning"},
    {"b.mp3", 1, 65, "Evening"},
    {"c.mp3", 2, 3600, "Night"},
};

TEST(ContainerRecords, AllocatedChainsAreZeroedAndInsertInTheirOrder) {
    Owner owner;
    TrackContainer c(owner, CCS_EXTENDSEL);
    // Asks for three records with 24 bytes each for the application's own data behind the core.
    auto* first = static_cast<RECORDCORE*>(
        PVOIDFROMMP(WinSendMsg(c.window, CM_ALLOCRECORD, MPFROMLONG(24), MPFROMLONG(3))));
    ASSERT_NE(first, nullptr);
    int chained = 0;
    for (RECORDCORE* r = first; r; r = r->preccNextRecord, ++chained) {
        // `cb` is the size of the core alone; the 24 extra bytes are not counted in it.
        EXPECT_EQ(r->cb, sizeof(RECORDCORE));
        EXPECT_EQ(r->flRecordAttr, 0u);
        // `r + 1` is the first byte behind the core, where the extra bytes begin.
        const auto* bytes = reinterpret_cast<const unsigned char*>(r + 1);
        EXPECT_TRUE(std::all_of(bytes, bytes + 24, [](unsigned char b) { return b == 0; }));
    }
    EXPECT_EQ(chained, 3);
    EXPECT_EQ(send(c.window, CM_ALLOCRECORD, MPFROMLONG(0), MPFROMLONG(0)), 0);

    const std::vector<Track*> listed = c.add(album);
    Track* before = c.make({"first.mp3", 0, 0, ""});
    Track* middle = c.make({"middle.mp3", 0, 0, ""});
    // The answer is 4, not 7: the three records allocated above were never inserted and do not
    // count.
    EXPECT_EQ(insert(c.window, before, 1, First), 4);
    EXPECT_EQ(insert(c.window, middle, 1, &listed[0]->core), 5);
    EXPECT_EQ(c.column(TrackContainer::name),
              (std::vector<std::string>{"first.mp3", "a.mp3", "middle.mp3", "b.mp3", "c.mp3"}));
    EXPECT_EQ(query(c.window, nullptr, CMA_FIRST), &before->core);
    EXPECT_EQ(query(c.window, nullptr, CMA_LAST), &listed[2]->core);
    EXPECT_EQ(query(c.window, &middle->core, CMA_NEXT), &listed[1]->core);
    EXPECT_EQ(query(c.window, &middle->core, CMA_PREV), &listed[0]->core);
    EXPECT_EQ(query(c.window, &before->core, CMA_PREV), nullptr);
}

// Each refusal leaves the container as it was.
TEST(ContainerRecords, RecordsNotTheContainersOrAlreadyInsertedAreRefused) {
    Owner owner;
    TrackContainer c(owner, CCS_EXTENDSEL);
    const std::vector<Track*> listed = c.add(album);
    // A record on the stack, which the container did not allocate.
    Track foreign{};
    EXPECT_EQ(insert(c.window, &foreign, 1), 0);
    // Already in the list; a second insertion would show one record in two rows.
    EXPECT_EQ(insert(c.window, listed[0], 1), 0);
    Track* fresh = c.make({"d.mp3", 0, 0, ""});
    EXPECT_EQ(insert(c.window, fresh, 2), 0); // the chain holds one record
    Track* a = c.make({"e.mp3", 0, 0, ""});
    Track* b = c.make({"f.mp3", 0, 0, ""});
    a->core.preccNextRecord = &b->core;
    b->core.preccNextRecord = &a->core; // a chain that loops back
    // The count of 3 matters: following a, b and then a again finds a next record at each step, so
    // only noticing the repeat can refuse it.
    EXPECT_EQ(insert(c.window, a, 3), 0);
    // The record itself could be inserted; the refusal is for the unknown record it should follow.
    EXPECT_EQ(insert(c.window, fresh, 1, &foreign.core), 0);
    // `listed[0]` could be removed but `fresh` is not in the list. The removal is refused as a
    // whole, so the count below is still 3.
    EXPECT_EQ(removeRecords(c.window, {listed[0], fresh}), -1);
    RECORDCORE* inserted = &listed[1]->core;
    // An inserted record must be removed before it can be freed.
    EXPECT_EQ(send(c.window, CM_FREERECORD, MPFROMP(&inserted), MPFROMLONG(1)), FALSE);
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(c.column(TrackContainer::name),
              (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
}

TEST(ContainerRecords, FreedRecordsAreForgotten) {
    Owner owner;
    TrackContainer c(owner, CCS_EXTENDSEL);
    const std::vector<Track*> listed = c.add(album);
    EXPECT_EQ(removeRecords(c.window, {listed[1]}, CMA_FREE), 2);
    RECORDCORE* freed = &listed[1]->core;
    // The old address is handed in only to be refused; it no longer names a record of this
    // container.
    EXPECT_EQ(send(c.window, CM_INVALIDATERECORD, MPFROMP(&freed), MPFROM2SHORT(1, 0)), FALSE);
    EXPECT_EQ(removeRecords(c.window, {listed[0]}), 1); // removed, kept for later
    EXPECT_EQ(insert(c.window, listed[0], 1, First), 2);
    // Count 0 removes and frees whatever is left, including `listed[0]`, which was inserted again
    // just before. That is why its insertion below is refused, though the same call succeeded
    // after a removal without `CMA_FREE`.
    EXPECT_EQ(send(c.window, CM_REMOVERECORD, nullptr, MPFROM2SHORT(0, CMA_FREE)), 0);
    EXPECT_EQ(query(c.window, nullptr, CMA_FIRST), nullptr);
    EXPECT_EQ(insert(c.window, listed[0], 1), 0);
}

TEST(ContainerRecords, InfoCountsRecordsRowsAndSelection) {
    Owner owner;
    TrackContainer c(owner, CCS_EXTENDSEL);
    c.add(album);
    inputClickItem(c.window, 0, 0);
    // The first click sets the anchor on row 0, so this one selects rows 0 to 2, three in all.
    inputClickItem(c.window, 2, 0, KC_SHIFT);
    const CNRINFO info = infoOf(c.window);
    EXPECT_EQ(info.cRecords, 3u);
    EXPECT_EQ(info.cFields, 4u);
    EXPECT_EQ(info.cRecordsShown, 3u);
    EXPECT_EQ(info.cRecordsSelected, 3u);
    // (200 - 26) / 22 is 7.9, and only whole rows count.
    EXPECT_EQ(info.cRowsVisible, 7u); // 200 pixels: headings of 26, rows of 22
    EXPECT_EQ(info.pSortField, nullptr);
}

struct CellCase {
    const char* name;
    ULONG flags;
    ULONG value;
    const char* shown;
};
// The largest time shows that seconds are unsigned: 4,294,967,295 is 71,582,788 * 60 + 15. Seconds
// below ten get a leading zero, so 65 shows as 1:05.
const CellCase cellCases[] = {
    {"number", CFA_ULONG, 12, "12"},
    {"number zero", CFA_ULONG, 0, "0"},
    {"blank zero", CFA_ULONG | CFA_BLANKZERO, 0, ""},
    {"blank zero, not zero", CFA_ULONG | CFA_BLANKZERO, 7, "7"},
    {"time", CFA_TIME, 65, "1:05"},
    {"time zero", CFA_TIME, 0, "0:00"},
    {"an hour", CFA_TIME, 3600, "60:00"}, // minutes unbounded, as the playing time shows
    {"largest time", CFA_TIME, 0xFFFFFFFF, "71582788:15"},
};

TEST(ContainerCells, NumbersAndTimesShowAsTheirKindSays) {
    for (const CellCase& row : cellCases) {
        Owner owner;
        TrackContainer c(owner, 0);
        // The flags are replaced, not added to, so the column has just the kind under test. The
        // container takes the change up with the message that follows.
        c.fields[TrackContainer::track]->flData = row.flags;
        send(c.window, CM_INVALIDATEDETAILFIELDINFO);
        c.add({{"x", row.value, 0, ""}});
        EXPECT_EQ(c.column(TrackContainer::track), std::vector<std::string>{row.shown}) << row.name;
    }
}

TEST(ContainerCells, MissingTextsAndValuesOutsideTheRecordShowEmpty) {
    Owner owner;
    TrackContainer c(owner, 0);
    const std::vector<Track*> listed = c.add({{"x", 1, 1, "y"}});
    listed[0]->title = nullptr;
    // The offset points far behind the end of the record, so the cell must come out empty without
    // that memory being read.
    c.fields[TrackContainer::track]->offStruct = 4096;
    send(c.window, CM_INVALIDATEDETAILFIELDINFO);
    EXPECT_EQ(c.column(TrackContainer::title), std::vector<std::string>{""});
    EXPECT_EQ(c.column(TrackContainer::track), std::vector<std::string>{""});
}

TEST(ContainerColumns, HiddenColumnsAreNotShownAndTitlesAreCopies) {
    Owner owner;
    TrackContainer c(owner, 0);
    std::string title = "Playing time";
    c.fields[TrackContainer::time]->pTitleData = title.c_str();
    c.fields[TrackContainer::track]->flData |= CFA_INVISIBLE;
    send(c.window, CM_INVALIDATEDETAILFIELDINFO);
    // The string changes after the message but before the view is taken; the old title below
    // proves that the container kept a copy of its own.
    title = "changed afterwards";
    const ContainerView view = c.view();
    // The view counts shown columns only. Without the track column, name, time and title are 0, 1
    // and 2, so time is found at 1, for the drag below as well.
    ASSERT_EQ(view.columns.size(), 3u);
    EXPECT_EQ(view.columns[1].title, "Playing time");
    EXPECT_EQ(view.columns[1].align, CFA_RIGHT);
    // Eight pixels for each character: 64 in all.
    EXPECT_EQ(view.columns[0].width, (4 + 4) * 8); // "Name" and room for 4 more characters
    EXPECT_EQ(static_cast<FIELDINFO*>(PVOIDFROMMP(WinSendMsg(
                  c.window, CM_QUERYDETAILFIELDINFO, MPFROMP(c.fields[0]), MPFROMSHORT(CMA_NEXT)))),
              c.fields[1]);
    // The person drags a column wider: the field info keeps it.
    inputColumnWidth(c.window, 1, 123);
    EXPECT_EQ(c.fields[TrackContainer::time]->cxWidth, 123u);
}

// The message sequences the person's actions produce.
class ContainerInput : public ::testing::Test {
protected:
    // Leaves each test with the focus on the container, the selection and cursor on row 1 (b.mp3)
    // and an empty log.
    void SetUp() override {
        listed = c.add(album);
        WinSetFocus(HWND_DESKTOP, c.window);
        // The notification data is copied, so that a test can examine it once the action is over.
        owner.onNotifyData = [this](const Sent& s, MPARAM mp2) {
            if (s.code == CN_ENTER)
                entered = *static_cast<NOTIFYRECORDENTER*>(PVOIDFROMMP(mp2));
            if (s.code == CN_EMPHASIS)
                emphasis = *static_cast<NOTIFYRECORDEMPHASIS*>(PVOIDFROMMP(mp2));
        };
        inputClickItem(c.window, 1, 0);
        // Drops the reports of the setup itself. The callbacks set on the owner stay in force.
        owner.clear();
    }
    // The owner is declared before the container, which is built with it and so must be destroyed
    // first.
    Owner owner;
    TrackContainer c{owner, CCS_EXTENDSEL};
    std::vector<Track*> listed;
    NOTIFYRECORDENTER entered{};
    NOTIFYRECORDEMPHASIS emphasis{};
};

const Sent emphasisSent[] = {control(CN_EMPHASIS)};
const Sent enterSent[] = {control(CN_ENTER)};
const Sent helpSent[] = {control(CN_HELP)};
const Sent headingSent[] = {control(CN_HEADINGCLICK)};

TEST_F(ContainerInput, AClickReportsTheRecordAndWhatChanged) {
    inputClickItem(c.window, 2, 0);
    // Two rows change, but a single notification is sent. It names the record that gained the
    // selection and the cursor, and the mask says that both changed; the row that lost them shows
    // it in its attributes alone.
    EXPECT_SEQUENCE(emphasisSent, owner.sent);
    EXPECT_EQ(emphasis.pRecord, &listed[2]->core);
    EXPECT_EQ(emphasis.fEmphasisMask, CRA_SELECTED | CRA_CURSORED);
    EXPECT_EQ(listed[2]->core.flRecordAttr, CRA_SELECTED | CRA_CURSORED);
    EXPECT_EQ(listed[1]->core.flRecordAttr, 0u);
}

TEST_F(ContainerInput, EnterReportsTheCursorsRecordAndGoesOnUnlessTaken) {
    inputKey(KC_VIRTUALKEY, 0, VK_NEWLINE);
    EXPECT_SEQUENCE(enterSent, owner.sent);
    EXPECT_EQ(entered.pRecord, &listed[1]->core);
    EXPECT_EQ(entered.fKey, TRUE);
    // The owner that takes it keeps the key from the dialog; the answer is the container's.
    owner.answer = [](const Sent&, MPARAM) { return MRFROMLONG(TRUE); };
    // Sent straight to the container, because the test needs the answer to `WM_CHAR` itself: TRUE
    // means the key was taken.
    EXPECT_EQ(
        send(c.window, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY, 1, 0), MPFROM2SHORT(0, VK_NEWLINE)),
        TRUE);
}

TEST_F(ContainerInput, F1AsksTheOwnerForHelp) {
    inputKey(KC_VIRTUALKEY, 0, VK_F1);
    EXPECT_SEQUENCE(helpSent, owner.sent);
}

TEST_F(ContainerInput, AHeadingClickSortsByItsColumnUnlessTheOwnerDoes) {
    // The first click on a heading sorts ascending, a second one on the same heading turns the
    // direction round.
    inputHeading(c.window, TrackContainer::track);
    EXPECT_SEQUENCE(headingSent, owner.sent);
    EXPECT_EQ(c.column(TrackContainer::track), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(c.view().columns[TrackContainer::track].sorted, 1);
    inputHeading(c.window, TrackContainer::track);
    EXPECT_EQ(c.column(TrackContainer::track), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(c.view().columns[TrackContainer::track].sorted, -1);
    // An owner that answers TRUE has dealt with the click, so the container must not sort. A sort
    // by name would have given 3, 1, 2.
    owner.answer = [](const Sent&, MPARAM) { return MRFROMLONG(TRUE); };
    inputHeading(c.window, TrackContainer::name);
    EXPECT_EQ(c.column(TrackContainer::track), (std::vector<std::string>{"3", "2", "1"}));
    // The cursor and the selection stayed on their record through the sorts.
    EXPECT_EQ(c.selectedRecords(), std::vector<Track*>{listed[1]});
    // The record with track 1 stood in row 1 and is the last in descending order, so the cursor's
    // row number follows it to 2.
    EXPECT_EQ(c.view().cursorRow, 2);
}

TEST_F(ContainerInput, ADoubleClickOnACellThatCannotBeEditedIsEnter) {
    // On an editable cell a double click would open the editor instead, as the editing tests below
    // show.
    c.fields[TrackContainer::time]->flData |= CFA_FIREADONLY;
    send(c.window, CM_INVALIDATEDETAILFIELDINFO);
    inputDoubleClickItem(c.window, 0, TrackContainer::time);
    EXPECT_SEQUENCE(enterSent, owner.sent);
    // The record is that of the clicked row, not row 1 where the setup left the cursor. `fKey` is
    // FALSE because the mouse, not a key, asked for it.
    EXPECT_EQ(entered.pRecord, &listed[0]->core);
    EXPECT_EQ(entered.fKey, FALSE);
}

TEST_F(ContainerInput, TheRowsMoveWithTheCursorOutOfSight) {
    const std::vector<Track*> more = c.add(std::vector<TrackText>(20, {"more.mp3", 9, 9, ""}));
    owner.clear();
    inputKey(KC_VIRTUALKEY, 0, VK_END);
    const Sent movedAndScrolled[] = {control(CN_EMPHASIS), control(CN_SCROLL)};
    EXPECT_SEQUENCE(movedAndScrolled, owner.sent);
    // Three records and twenty more make 23 rows. With the last at the bottom of seven, row 16 is
    // on top, which is `more[13]` since `more` begins at row 3.
    EXPECT_EQ(c.view().topRow, 23 - 7);
    EXPECT_EQ(infoOf(c.window).pTopRecord, &more[13]->core);
    owner.clear();
    EXPECT_TRUE(inputScroll(c.window, 3));
    const Sent scrolled[] = {control(CN_SCROLL)};
    EXPECT_SEQUENCE(scrolled, owner.sent);
    EXPECT_EQ(infoOf(c.window).pTopRecord, &more[0]->core);
    EXPECT_FALSE(inputScroll(c.window, 23)); // no such row
}

TEST_F(ContainerInput, InsertionRemovalAndFilteringAreQuiet) {
    c.add({{"d.mp3", 4, 1, ""}});
    // The removed record holds both the cursor and the selection, yet even their change is not
    // reported.
    removeRecords(c.window, {listed[1]});
    send(c.window, CM_FILTER, nullptr, nullptr);
    EXPECT_TRUE(owner.sent.empty()) << pmtest::describe(owner.sent);
}

// Editing in place.
class ContainerEdit : public ContainerInput {
protected:
    // The setup of the base leaves the cursor in row 1 and the first column. Three steps to the
    // right reach the title, so F2 in these tests edits "Evening" unless they choose another cell.
    void SetUp() override {
        ContainerInput::SetUp();
        inputKey(KC_VIRTUALKEY, 0, VK_RIGHT);
        inputKey(KC_VIRTUALKEY, 0, VK_RIGHT);
        inputKey(KC_VIRTUALKEY, 0, VK_RIGHT); // the title column
        // Plays an owner that accepts edits, steered by `takes` and `limit`. `data` may only be
        // read under the three editing codes, since other notifications bring other structures.
        owner.answer = [this](const Sent& s, MPARAM mp2) {
            auto* data = static_cast<CNREDITDATA*>(PVOIDFROMMP(mp2));
            // The limit has to be set while the edit begins, before the person types.
            if (s.code == CN_BEGINEDIT && limit > 0)
                WinSendMsg(editor(), EM_SETTEXTLIMIT, MPFROMLONG(limit), nullptr);
            if (s.code == CN_REALLOCPSZ) {
                // Noted before the decision, so a test can see the offered text even when it is
                // refused.
                offered = data->pszText;
                if (!takes)
                    return MRFROMLONG(FALSE);
                c.setText(*data->ppszText, data->pszText);
                return MRFROMLONG(TRUE);
            }
            // A null text here means the cell was left as it was; it is noted as "(none)" to tell
            // it from an empty text.
            if (s.code == CN_ENDEDIT)
                ended = data->pszText ? data->pszText : "(none)";
            return MRFROMLONG(FALSE);
        };
        owner.clear();
    }
    HWND editor() const { return WinWindowFromID(c.window, CID_CNREDIT); }
    // Whether an edit is going on is judged by the visibility of the edit field.
    bool editing() const { return WinIsWindowVisible(editor()); }

    // Read at the time of each notification, so a test can change these after the setup, but
    // before the step they should affect.
    bool takes = true;
    ULONG limit = 0;
    std::string offered = "(none)";
    std::string ended;
};

// `CN_REALLOCPSZ` comes only when a changed text is to be stored; otherwise the edit ends directly
// after it began.
const Sent editedSent[] = {control(CN_BEGINEDIT), control(CN_REALLOCPSZ), control(CN_ENDEDIT)};
const Sent leftAsItWasSent[] = {control(CN_BEGINEDIT), control(CN_ENDEDIT)};

TEST_F(ContainerEdit, F2EditsTheCursorsCellAndEnterHandsTheTextToTheOwner) {
    inputKey(KC_VIRTUALKEY, 0, VK_F2);
    ASSERT_TRUE(editing());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), editor());
    ControlView field;
    WinSendMsg(editor(), WM_QUERYCONTROLVIEW, MPFROMP(&field), nullptr);
    EXPECT_EQ(field.selectionEnd, 7); // "Evening", selected whole
    EXPECT_EQ(c.view().editRow, 1);
    EXPECT_EQ(c.view().editColumn, TrackContainer::title);
    // The whole text is selected, so typing replaces it: the result is "Dusk", not "EveningDusk".
    inputText(editor(), "Dusk");
    inputKey(KC_VIRTUALKEY, 0, VK_NEWLINE);
    EXPECT_SEQUENCE(editedSent, owner.sent);
    EXPECT_FALSE(editing());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), c.window);
    EXPECT_EQ(ended, "Dusk");
    EXPECT_EQ(c.column(TrackContainer::title),
              (std::vector<std::string>{"Morning", "Dusk", "Night"}));
}

TEST_F(ContainerEdit, EscAndAnUnchangedTextLeaveTheCellAsItWas) {
    inputKey(KC_VIRTUALKEY, 0, VK_F2);
    inputText(editor(), "Dusk");
    inputKey(KC_VIRTUALKEY, 0, VK_ESC);
    EXPECT_SEQUENCE(leftAsItWasSent, owner.sent);
    // Esc drops the typed text: the owner is not asked to store it and hears the end without a
    // text.
    EXPECT_EQ(ended, "(none)");
    owner.clear();
    inputKey(KC_VIRTUALKEY, 0, VK_F2);
    inputKey(KC_VIRTUALKEY, 0, VK_NEWLINE);
    EXPECT_SEQUENCE(leftAsItWasSent, owner.sent);
    // Enter on an unchanged text also skips the request to store it, but unlike Esc the end still
    // carries the text.
    EXPECT_EQ(ended, "Evening");
    EXPECT_EQ(c.column(TrackContainer::title)[1], "Evening");
}

TEST_F(ContainerEdit, ARefusedTextLeavesTheCell) {
    takes = false;
    inputKey(KC_VIRTUALKEY, 0, VK_F2);
    inputText(editor(), "Dusk");
    inputKey(KC_VIRTUALKEY, 0, VK_NEWLINE);
    EXPECT_SEQUENCE(editedSent, owner.sent);
    EXPECT_EQ(offered, "Dusk");
    // Although Enter ended the edit, a refused text is reported like a cancelled one.
    EXPECT_EQ(ended, "(none)");
    EXPECT_EQ(c.column(TrackContainer::title)[1], "Evening");
}

TEST_F(ContainerEdit, TheOwnersLimitHoldsForWhatThePersonTypes) {
    limit = 5;
    inputKey(KC_VIRTUALKEY, 0, VK_F2);
    inputText(editor(), "Twilight");
    inputKey(KC_VIRTUALKEY, 0, VK_NEWLINE);
    // Only the first five characters of "Twilight" got into the field.
    EXPECT_EQ(offered, "Twili");
}

TEST_F(ContainerEdit, AClickElsewhereTakesTheText) {
    inputDoubleClickItem(c.window, 0, TrackContainer::name);
    ASSERT_TRUE(editing());
    inputText(editor(), "z.mp3");
    // Drops the beginning of the edit, so the sequence below starts with the click.
    owner.clear();
    inputClickItem(c.window, 2, 0);
    // The edit is finished before the cursor moves: the owner stores the text first and hears of
    // the new row last.
    const Sent editedThenMoved[] = {control(CN_REALLOCPSZ), control(CN_ENDEDIT),
                                    control(CN_EMPHASIS)};
    EXPECT_SEQUENCE(editedThenMoved, owner.sent);
    EXPECT_EQ(c.column(TrackContainer::name)[0], "z.mp3");
}

TEST_F(ContainerEdit, NumbersAreEditedAsTheirText) {
    inputDoubleClickItem(c.window, 2, TrackContainer::track);
    ControlView field;
    WinSendMsg(editor(), WM_QUERYCONTROLVIEW, MPFROMP(&field), nullptr);
    EXPECT_EQ(WinQueryWindowTextLength(editor()), 1); // "2"
    // Replaces the owner of the setup before the text is handed over, as that one writes through
    // `ppszText`, which is null for a number. The new one parses the text and stores the value in
    // the record.
    owner.answer = [this](const Sent& s, MPARAM mp2) {
        auto* data = static_cast<CNREDITDATA*>(PVOIDFROMMP(mp2));
        if (s.code != CN_REALLOCPSZ)
            return MRFROMLONG(FALSE);
        EXPECT_EQ(data->ppszText, nullptr); // not a text column
        reinterpret_cast<Track*>(data->pRecord)->track = ULONG(std::stoul(data->pszText));
        return MRFROMLONG(TRUE);
    };
    inputText(editor(), "12");
    inputKey(KC_VIRTUALKEY, 0, VK_NEWLINE);
    // Once the owner has answered TRUE, the cell shows the value now in the record.
    EXPECT_EQ(c.column(TrackContainer::track)[2], "12");
}

TEST_F(ContainerEdit, ReadOnlyCellsAreNotEdited) {
    // Locks this one record, whatever its columns allow.
    listed[1]->core.flRecordAttr |= CRA_RECORDREADONLY;
    inputKey(KC_VIRTUALKEY, 0, VK_F2);
    EXPECT_FALSE(editing());
    EXPECT_TRUE(owner.sent.empty()) << pmtest::describe(owner.sent);
    CNREDITDATA open{sizeof open, c.window, &listed[1]->core, c.fields[0], nullptr, 0, nullptr};
    // The owner's own request is refused like the person's F2.
    EXPECT_EQ(send(c.window, CM_OPENEDIT, MPFROMP(&open)), FALSE);

    // The second case has an owner of its own. Here neither record nor column is locked; the style
    // of the container forbids editing, and its view reports the column as read-only.
    Owner other;
    TrackContainer readOnly(other, CCS_EXTENDSEL | CCS_READONLY);
    const std::vector<Track*> rows = readOnly.add(album);
    open = {sizeof open, readOnly.window, &rows[0]->core, readOnly.fields[0], nullptr, 0, nullptr};
    EXPECT_EQ(send(readOnly.window, CM_OPENEDIT, MPFROMP(&open)), FALSE);
    EXPECT_TRUE(readOnly.view().columns[0].readOnly);
}

TEST_F(ContainerEdit, TheOwnerOpensAndClosesTheEditor) {
    CNREDITDATA open{sizeof open, c.window, &listed[2]->core, c.fields[0], nullptr, 0, nullptr};
    // The owner may open a cell away from the cursor, which stands in row 1 on the title: this is
    // row 2 in the first column.
    EXPECT_EQ(send(c.window, CM_OPENEDIT, MPFROMP(&open)), TRUE);
    inputText(editor(), "n.mp3");
    // Closing with TRUE takes the text as Enter does, so the owner gets the same three
    // notifications.
    EXPECT_EQ(send(c.window, CM_CLOSEEDIT, MPFROMLONG(TRUE)), TRUE);
    EXPECT_SEQUENCE(editedSent, owner.sent);
    // With no edit open there is nothing to close.
    EXPECT_EQ(send(c.window, CM_CLOSEEDIT, MPFROMLONG(TRUE)), FALSE);
}

// A rename may replace a file's record while its edit ends: the end names no freed record.
TEST_F(ContainerEdit, AnOwnerThatRemovesTheRecordWhileTakingTheTextHearsTheEndWithoutIt) {
    // Starts with a real address, so the null expected below can only come from the end of the
    // edit.
    RECORDCORE* endedWith = &listed[0]->core;
    owner.answer = [&](const Sent& s, MPARAM mp2) {
        auto* data = static_cast<CNREDITDATA*>(PVOIDFROMMP(mp2));
        if (s.code == CN_REALLOCPSZ) {
            RECORDCORE* record = data->pRecord;
            // The record is freed while the container waits for the answer. Even after TRUE it
            // must not touch the record again, neither to show the text nor to name it in
            // `CN_ENDEDIT`.
            WinSendMsg(c.window, CM_REMOVERECORD, MPFROMP(&record), MPFROM2SHORT(1, CMA_FREE));
            return MRFROMLONG(TRUE);
        }
        if (s.code == CN_ENDEDIT)
            endedWith = data->pRecord;
        return MRFROMLONG(FALSE);
    };
    inputKey(KC_VIRTUALKEY, 0, VK_F2);
    inputText(editor(), "Dusk");
    inputKey(KC_VIRTUALKEY, 0, VK_NEWLINE);
    EXPECT_SEQUENCE(editedSent, owner.sent);
    EXPECT_EQ(endedWith, nullptr);
    EXPECT_EQ(c.column(TrackContainer::name), (std::vector<std::string>{"a.mp3", "c.mp3"}));
}

TEST_F(ContainerEdit, RemovingTheEditedRecordClosesTheEditorQuietly) {
    inputKey(KC_VIRTUALKEY, 0, VK_F2);
    // Drops `CN_BEGINEDIT`, so the empty log below speaks for the removal alone: not even
    // `CN_ENDEDIT` is sent.
    owner.clear();
    removeRecords(c.window, {listed[1]}, CMA_FREE);
    EXPECT_FALSE(editing());
    EXPECT_TRUE(owner.sent.empty()) << pmtest::describe(owner.sent);
    // The focus was in the edit field, which is now hidden, and has to return to the container for
    // the keys to go on working.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), c.window);
}

} // namespace
