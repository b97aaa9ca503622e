// The notebook control: pages in book order, the page on top and its window, what each turn
// reports to the owner (and when), the page keys, colours and dimensions.
#include "control_test_support.h"
#include "platform/headless/headless_driver.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/templates.h"

#include <sstream>

namespace {

using pmtest::Owner;
using pmtest::send;
using pmtest::Sent;

// The recording callback drops every message that does not carry this id, so a child with another
// id adds nothing to the selections.
constexpr USHORT BookId = 89;

// One page-selection notification as the owner saw it.
struct Selection {
    USHORT code;
    ULONG current;
    ULONG coming;
    // Member-wise equality is what lets EXPECT_SELECTIONS compare whole vectors with ==.
    bool operator==(const Selection&) const = default;
};

// Turns a sequence into text for failure messages, such as "{ PENDING(1 -> 3) SELECTED(1 -> 3) }".
// Any code other than BKN_PAGESELECTED prints as PENDING.
std::string describe(const std::vector<Selection>& sequence) {
    std::ostringstream out;
    out << "{";
    for (const Selection& s : sequence)
        out << " " << (s.code == BKN_PAGESELECTED ? "SELECTED" : "PENDING") << "(" << s.current
            << " -> " << s.coming << ")";
    out << " }";
    return out.str();
}

// Compares a whole sequence at once, so order, missing and extra notifications all count. It is a
// macro so that a failure names the expected array and the line of the test. Both arguments are
// evaluated more than once: pass named variables, not calls with side effects. std::begin and
// std::end let expected be an array or a vector.
#define EXPECT_SELECTIONS(expected, actual)                                                        \
    EXPECT_TRUE(std::vector<Selection>(std::begin(expected), std::end(expected)) == (actual))      \
        << "expected " #expected ": "                                                              \
        << describe(std::vector<Selection>(std::begin(expected), std::end(expected)))              \
        << "\n  actual: " << describe(actual)

// Pages are numbered from 1 in the order they are inserted.
const Selection turnFrom1To3[] = {{BKN_PAGESELECTEDPENDING, 1, 3}, {BKN_PAGESELECTED, 1, 3}};
const Selection turnFrom1To2[] = {{BKN_PAGESELECTEDPENDING, 1, 2}, {BKN_PAGESELECTED, 1, 2}};
// A refused turn ends with the pending notice; no BKN_PAGESELECTED may follow it.
const Selection vetoedTurnFrom1To2[] = {{BKN_PAGESELECTEDPENDING, 1, 2}};
// A vector because C++ has no arrays of length zero.
const std::vector<Selection> noSelection;

// A headless screen, an owner that records the notebook's notifications, and a notebook of
// 400 x 300 pixels.
class Notebook : public ::testing::Test {
protected:
    // The driver has to be current before the owner creates its first window. The callback is
    // hooked up last, so it records only what happens once the notebook exists and has its size.
    void SetUp() override {
        setCurrentDriver(&driver);
        driver.fail = [](const std::string& reason) { ADD_FAILURE() << reason; };
        owner = std::make_unique<Owner>();
        book = owner->create(WC_NOTEBOOK, WS_TABSTOP, BookId);
        WinSetWindowPos(book, 0, 0, 0, 400, 300, SWP_SIZE);
        // Runs inside the notebook's notification, while the notice still belongs to the sender.
        // What onSelection writes into the notice is therefore seen by the notebook when the call
        // returns.
        owner->onNotifyData = [this](const Sent& sent, MPARAM mp2) {
            if (sent.msg != WM_CONTROL || sent.id != BookId)
                return;
            auto* notice = static_cast<PAGESELECTNOTIFY*>(PVOIDFROMMP(mp2));
            // The values are copied before onSelection runs. A hook that sets ulPageIdNew to 0
            // thus leaves the record at, say, 1 -> 2, which the veto test relies on.
            selections.push_back({sent.code, notice->ulPageIdCur, notice->ulPageIdNew});
            if (onSelection)
                onSelection(*notice);
        };
    }
    // Takes things down in the reverse order of SetUp: the owner goes while the driver is still
    // current, and the driver is unset last.
    void TearDown() override {
        owner.reset();
        WinTerminate(0);
        setCurrentDriver(nullptr);
    }

    // Returns the new page's id, or 0 if the notebook refuses. The defaults append a page with a
    // major tab whose window is sized by the notebook. The reference is the neighbour for BKA_NEXT
    // and BKA_PREV; with BKA_FIRST and BKA_LAST the tests pass 0.
    ULONG insert(ULONG reference = 0, USHORT order = BKA_LAST,
                 USHORT style = BKA_MAJOR | BKA_AUTOPAGESIZE) {
        return LONGFROMMR(
            WinSendMsg(book, BKM_INSERTPAGE, MPFROMLONG(reference), MPFROM2SHORT(style, order)));
    }
    // Returns 0 where there is no such page, as before the first one or in an empty notebook. A
    // reference that names no page gives BOOKERR_INVALID_PARAMETERS instead, so a nonzero answer
    // is not always an id.
    ULONG pageId(USHORT order, ULONG reference = 0) {
        return LONGFROMMR(
            WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(reference), MPFROM2SHORT(order, 0)));
    }
    // The pages from BKA_FIRST on with BKA_NEXT, as the settings notebook walks them.
    std::vector<ULONG> pagesInOrder() {
        std::vector<ULONG> pages;
        // The limit of 20 ends the walk if the pages ever form a ring, so a test fails on the
        // comparison instead of hanging. A test with more than 20 pages would need a higher limit.
        for (ULONG id = pageId(BKA_FIRST); id != 0 && pages.size() < 20; id = pageId(BKA_NEXT, id))
            pages.push_back(id);
        return pages;
    }
    // Creates the window without WS_VISIBLE and at 10 x 10 pixels, then hands it to the page. If
    // it later shows or has another size, the notebook did that. The id is 100 plus the page id,
    // so page 3 gets 103.
    HWND pageWindow(ULONG id) {
        HWND window = WinCreateWindow(book, WC_STATIC, "", SS_TEXT, 0, 0, 10, 10, book, HWND_TOP,
                                      USHORT(100 + id), nullptr, nullptr);
        EXPECT_TRUE(send(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(id), MPFROMHWND(window)));
        return window;
    }
    SWP placeOf(HWND window) {
        // Zeroed first, so a failed query yields zeros and not stray values.
        SWP pos{};
        WinQueryWindowPos(window, &pos);
        return pos;
    }
    // A page dialog with two check boxes (ids base + 1, base + 2), put into page id.
    HWND pageDialog(ULONG id, USHORT base) {
        DialogTemplate t;
        t.id = base;
        t.cx = 100, t.cy = 60;
        for (USHORT k = 1; k <= 2; ++k) {
            ControlTemplate box;
            box.className = WC_BUTTON;
            box.text = "Box";
            box.id = USHORT(base + k);
            // Coordinates count from the bottom left, so the first box, at y = 25, stands above
            // the second, at y = 10.
            box.x = 5, box.y = SHORT(40 - 15 * k), box.cx = 60, box.cy = 10;
            // Both boxes are tab stops, so the focus test can tell the first stop of a page from
            // the second.
            box.style = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
            t.controls.push_back(box);
        }
        HWND dialog = WinCreateDlg(book, book, nullptr, t, nullptr);
        send(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(id), MPFROMHWND(dialog));
        return dialog;
    }

    // Declared before owner and so destroyed after it, even if TearDown did not get to release the
    // owner.
    HeadlessDriver driver;
    std::unique_ptr<Owner> owner;
    HWND book = 0;
    std::vector<Selection> selections;
    // Optional hook of a single test, called for both the pending and the selected notice. It may
    // look at the windows in mid-turn or change the notice.
    std::function<void(PAGESELECTNOTIFY&)> onSelection;
};

TEST_F(Notebook, PagesStandInTheOrderTheyWereInsertedInAndTheFirstComesOnTop) {
    EXPECT_EQ(pageId(BKA_FIRST), 0u);
    EXPECT_EQ(pageId(BKA_TOP), 0u);
    const ULONG b = insert();             // b
    const ULONG d = insert();             // b d
    const ULONG a = insert(0, BKA_FIRST); // a b d
    const ULONG c = insert(d, BKA_PREV);  // a b c d
    const ULONG e = insert(d, BKA_NEXT);  // a b c d e
    EXPECT_EQ(pagesInOrder(), (std::vector<ULONG>{a, b, c, d, e}));
    EXPECT_EQ(pageId(BKA_LAST), e);
    EXPECT_EQ(pageId(BKA_PREV, c), b);
    EXPECT_EQ(pageId(BKA_PREV, a), 0u);
    // The first page inserted stays on top, even though a has since been put in front of it.
    EXPECT_EQ(pageId(BKA_TOP), b);
    EXPECT_EQ(send(book, BKM_QUERYPAGECOUNT), 5);
    // The driver's view counts tabs from 0 in book order. Page b now stands second, hence 1,
    // although its page id is also 1.
    EXPECT_EQ(HeadlessDriver::viewOf(owner->window(), BookId).selected, std::vector<LONG>{1});
    // Getting on top by being the first page is not a turn, so the owner hears nothing.
    EXPECT_SELECTIONS(noSelection, selections);
}

struct Refusal {
    const char* name;
    USHORT style;
    USHORT order;
    ULONG reference; // page 1 exists
};
// Each row is refused for a reason of its own. The two rows with a bad reference use valid orders,
// so only the lookup of the neighbour can fail there.
const Refusal refusals[] = {
    {"no major tab", BKA_AUTOPAGESIZE, BKA_LAST, 0},
    {"an unknown style bit", BKA_MAJOR | 0x0080, BKA_LAST, 0},
    {"an unknown order", BKA_MAJOR, 9, 0},
    {"top is no place to insert", BKA_MAJOR, BKA_TOP, 0},
    {"after a page that does not exist", BKA_MAJOR, BKA_NEXT, 77},
    {"before page 0", BKA_MAJOR, BKA_PREV, 0},
};

TEST_F(Notebook, RefusesToInsertWithABadStyleOrderOrReference) {
    ASSERT_EQ(insert(), 1u);
    for (const Refusal& r : refusals)
        EXPECT_EQ(insert(r.reference, r.order, r.style), 0u) << r.name;
    EXPECT_EQ(pagesInOrder(), std::vector<ULONG>{1});
    // Six refusals lie between page 1 and this one, so an id may be drawn only after all checks
    // have passed.
    EXPECT_EQ(insert(), 2u) << "refusals use up no page id";
}

// One page exists, so each refusal is due to the id and not to an empty notebook. The two queries
// answer with an error code, which for BKM_QUERYPAGEID keeps a bad reference apart from 0, the end
// of the book. The messages that change something answer FALSE.
TEST_F(Notebook, AnIdThatNamesNoPageIsRefusedByEveryMessage) {
    insert();
    const MPARAM stale = MPFROMLONG(42);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, stale, MPFROM2SHORT(BKA_NEXT, 0))),
              BOOKERR_INVALID_PARAMETERS);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, stale, 0)),
              BOOKERR_INVALID_PARAMETERS);
    EXPECT_FALSE(send(book, BKM_SETTABTEXT, stale, MPFROMP("Tab")));
    EXPECT_FALSE(send(book, BKM_TURNTOPAGE, stale));
    // The window handed over is a real one, which leaves the page id as the only fault.
    EXPECT_FALSE(send(book, BKM_SETPAGEWINDOWHWND, stale, MPFROMHWND(owner->window())));
    EXPECT_EQ(pageId(BKA_TOP), 1u);
}

TEST_F(Notebook, TabTextsAreCopiedAndReadBackCutToTheBuffer) {
    const ULONG page = insert();
    std::string text = "Notify";
    ASSERT_TRUE(send(book, BKM_SETTABTEXT, MPFROMLONG(page), MPFROMP(text.c_str())));
    // Overwrites the caller's string after the message. Reading "Notify" back proves that the
    // notebook holds its own copy.
    text = "changed";
    char buffer[4] = "xxx";
    BOOKTEXT query{buffer, sizeof buffer};
    // The result is the full length, 6, whatever fits. The four bytes take "Not" and the
    // terminating zero.
    EXPECT_EQ(send(book, BKM_QUERYTABTEXT, MPFROMLONG(page), MPFROMP(&query)), 6);
    EXPECT_STREQ(buffer, "Not");
    // With no buffer only the length comes back, so a caller can ask first and then allocate
    // length + 1 bytes.
    BOOKTEXT lengthOnly{nullptr, 0};
    EXPECT_EQ(send(book, BKM_QUERYTABTEXT, MPFROMLONG(page), MPFROMP(&lengthOnly)), 6);
}

// The page area lies below the tab strip (the major tab's height), inside a margin.
TEST_F(Notebook, PageWindowsFillThePageAreaAndOnlyTheTopOneShows) {
    // Fixes the tab height at 25, which the check of the tab strip below counts on.
    ASSERT_TRUE(send(book, BKM_SETDIMENSIONS, MPFROM2SHORT(80, 25), MPFROMSHORT(BKA_MAJORTAB)));
    const ULONG first = insert();
    const ULONG second = insert();
    const ULONG fixed = insert(0, BKA_LAST, BKA_MAJOR);
    const HWND one = pageWindow(first), two = pageWindow(second), three = pageWindow(fixed);
    RECTL area{0, 0, 400, 300};
    // TRUE turns the notebook's rectangle into that of the page area, in place; FALSE, further
    // down, goes the other way.
    ASSERT_TRUE(send(book, BKM_CALCPAGERECT, MPFROMP(&area), MPFROMLONG(TRUE)));
    // The second window is hidden but must have its full size already, so a turn need only show
    // it.
    for (HWND window : {one, two}) {
        const SWP pos = placeOf(window);
        EXPECT_EQ(pos.x, area.xLeft);
        EXPECT_EQ(pos.y, area.yBottom);
        EXPECT_EQ(pos.cx, area.xRight - area.xLeft);
        EXPECT_EQ(pos.cy, area.yTop - area.yBottom);
    }
    // With a margin m the area runs from y = m up to 300 - 25 - m. The gap above it is therefore
    // 25 + m, and m is area.yBottom.
    EXPECT_EQ(300 - area.yTop, 25 + (area.yBottom - 0)) << "tab strip plus the margin";
    EXPECT_EQ(placeOf(three).cx, 10) << "a page without BKA_AUTOPAGESIZE keeps its size";
    EXPECT_TRUE(WinIsWindowVisible(one));
    EXPECT_FALSE(WinIsWindowVisible(two));
    EXPECT_FALSE(WinIsWindowVisible(three));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(second), 0)), two);
    // Works on a copy, and only the size is compared: converting back must give 400 x 300 again.
    RECTL back = area;
    ASSERT_TRUE(send(book, BKM_CALCPAGERECT, MPFROMP(&back), MPFROMLONG(FALSE)));
    EXPECT_EQ(back.xRight - back.xLeft, 400);
    EXPECT_EQ(back.yTop - back.yBottom, 300);
}

TEST_F(Notebook, PageAreaFollowsTheTabHeightAndTheNotebooksSize) {
    const ULONG page = insert();
    const HWND window = pageWindow(page);
    const LONG before = placeOf(window).cy;
    ASSERT_TRUE(send(book, BKM_SETDIMENSIONS, MPFROM2SHORT(80, 40), MPFROMSHORT(BKA_MAJORTAB)));
    // The answer packs the width into the low half and the height into the high half, so one
    // comparison covers both.
    EXPECT_EQ(send(book, BKM_QUERYDIMENSIONS, 0, MPFROMSHORT(BKA_MAJORTAB)),
              LONG(LONGFROMMR(MRFROM2SHORT(80, 40))));
    // The name speaks of the tab, not the page: this is the page window's height under the tab of
    // 40.
    const LONG taller = placeOf(window).cy;
    WinSetWindowPos(book, 0, 0, 0, 500, 200, SWP_SIZE);
    // The notebook shrinks from 300 to 200, while tab strip and margin stay, so the whole 100
    // comes off the page window.
    EXPECT_EQ(placeOf(window).cy, taller - 100);
    // The left and right margins are equal, so the width is 500 less twice the window's x.
    EXPECT_EQ(placeOf(window).cx, 500 - 2 * placeOf(window).x);
    // Shows that setting the tab height moved the page window at once, without a resize of the
    // notebook. It holds only while the default major tab height is not 40.
    EXPECT_NE(before, taller);
}

struct DimensionCase {
    const char* name;
    USHORT kind;
    USHORT width, height;
    bool accepted;
};
// The rows share one notebook and build on each other. When "zero height" runs, the major tab is
// already 80 x 25, and that is what must survive.
const DimensionCase dimensionCases[] = {
    {"major tab", BKA_MAJORTAB, 80, 25, true},     {"minor tab", BKA_MINORTAB, 60, 20, true},
    {"page button", BKA_PAGEBUTTON, 21, 21, true}, {"zero height", BKA_MAJORTAB, 80, 0, false},
    {"zero width", BKA_MINORTAB, 0, 20, false},    {"unknown kind", 9, 80, 25, false},
};

TEST_F(Notebook, DimensionsAreKeptPerKindAndBadOnesLeaveTheOld) {
    for (const DimensionCase& c : dimensionCases) {
        // Read even for the unknown kind; whatever the query answers there has to be the same
        // after the refusal.
        const LONG old = send(book, BKM_QUERYDIMENSIONS, 0, MPFROMSHORT(c.kind));
        EXPECT_EQ(send(book, BKM_SETDIMENSIONS, MPFROM2SHORT(c.width, c.height),
                       MPFROMSHORT(c.kind)) != 0,
                  c.accepted)
            << c.name;
        const LONG now = send(book, BKM_QUERYDIMENSIONS, 0, MPFROMSHORT(c.kind));
        EXPECT_EQ(now, c.accepted ? LONG(LONGFROMMR(MRFROM2SHORT(c.width, c.height))) : old)
            << c.name;
    }
}

struct ColourCase {
    const char* name;
    ULONG colour;
    // Decides how colour is read: as a system colour index or as an RGB value.
    ULONG region;
    bool accepted;
};
// The order matters. The index is set first, a bad index must leave it alone, and then the RGB
// colour takes its place, which the check after the loop needs. 0x01000000 is one more than the
// largest 24-bit colour.
const ColourCase colourCases[] = {
    {"dialog background index", ULONG(SYSCLR_DIALOGBACKGROUND), BKA_BACKGROUNDPAGECOLORINDEX, true},
    {"another index", ULONG(-5), BKA_BACKGROUNDPAGECOLORINDEX, false},
    {"an RGB colour", 0x00C0FFEE, BKA_BACKGROUNDPAGECOLOR, true},
    {"beyond RGB", 0x01000000, BKA_BACKGROUNDPAGECOLOR, false},
    {"an unknown region", 0x00FFFFFF, 77, false},
};

TEST_F(Notebook, PageColoursAreKeptAndBadOnesRefused) {
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYNOTEBOOKCOLORS, 0,
                                    MPFROMLONG(BKA_BACKGROUNDPAGECOLORINDEX))),
              BOOKERR_INVALID_PARAMETERS)
        << "nothing set yet: the notebook's own page colour";
    for (const ColourCase& c : colourCases) {
        // May be the error code, when no colour is set for this region; a refused colour must
        // leave that answer as it was too.
        const ULONG old =
            LONGFROMMR(WinSendMsg(book, BKM_QUERYNOTEBOOKCOLORS, 0, MPFROMLONG(c.region)));
        EXPECT_EQ(send(book, BKM_SETNOTEBOOKCOLORS, MPFROMLONG(c.colour), MPFROMLONG(c.region)) !=
                      0,
                  c.accepted)
            << c.name;
        EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYNOTEBOOKCOLORS, 0, MPFROMLONG(c.region))),
                  c.accepted ? c.colour : old)
            << c.name;
    }
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYNOTEBOOKCOLORS, 0,
                                    MPFROMLONG(BKA_BACKGROUNDPAGECOLORINDEX))),
              BOOKERR_INVALID_PARAMETERS)
        << "the RGB colour replaced the index";
}

// The owner hears of the turn before anything changes and again when the new page shows.
TEST_F(Notebook, TurningReportsPendingThenSelectedWithThePagesSwappedInBetween) {
    insert(), insert(), insert();
    const HWND one = pageWindow(1), three = pageWindow(3);
    std::vector<bool> threeShown;
    // Called within each notice, so it catches page 3 still hidden at the pending one and visible
    // at the selected one. After the message returns, that difference could no longer be seen.
    onSelection = [&](PAGESELECTNOTIFY&) { threeShown.push_back(WinIsWindowVisible(three)); };
    ASSERT_TRUE(send(book, BKM_TURNTOPAGE, MPFROMLONG(3)));
    EXPECT_SELECTIONS(turnFrom1To3, selections);
    EXPECT_EQ(threeShown, (std::vector<bool>{false, true}));
    EXPECT_FALSE(WinIsWindowVisible(one));
    EXPECT_EQ(pageId(BKA_TOP), 3u);
    selections.clear();
    // Turning to the page on top succeeds but is no turn, so neither notice is sent.
    EXPECT_TRUE(send(book, BKM_TURNTOPAGE, MPFROMLONG(3))) << "already on top";
    EXPECT_SELECTIONS(noSelection, selections);
}

TEST_F(Notebook, TheOwnerCanKeepTheOldPageWhileTheTurnIsPending) {
    insert(), insert();
    const HWND one = pageWindow(1);
    // Setting the coming page to 0 in the pending notice is how the owner refuses the turn. The
    // program's message then returns FALSE and the old page keeps showing.
    onSelection = [](PAGESELECTNOTIFY& notice) { notice.ulPageIdNew = 0; };
    EXPECT_FALSE(send(book, BKM_TURNTOPAGE, MPFROMLONG(2)));
    EXPECT_SELECTIONS(vetoedTurnFrom1To2, selections);
    EXPECT_EQ(pageId(BKA_TOP), 1u);
    EXPECT_TRUE(WinIsWindowVisible(one));
}

TEST_F(Notebook, APageWindowJoinsTheNotebookAndTheOldOneIsLeftHidden) {
    insert();
    // A visible child of the owner's window, not of the notebook, so the notebook has to give it a
    // new parent when it becomes the page's window.
    const HWND stranger = WinCreateWindow(owner->window(), WC_STATIC, "", WS_VISIBLE, 0, 0, 5, 5, 0,
                                          HWND_TOP, 7, nullptr, nullptr);
    const HWND old = pageWindow(1);
    ASSERT_TRUE(send(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(1), MPFROMHWND(stranger)));
    EXPECT_EQ(WinQueryWindow(stranger, QW_PARENT), book);
    EXPECT_TRUE(WinIsWindowVisible(stranger));
    EXPECT_FALSE(WinIsWindowVisible(old));
    // A handle that is no window is refused, and the page keeps the window it had.
    EXPECT_FALSE(send(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(1), MPFROMHWND(0x7777)));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(1), 0)), stranger);
}

// The person's page keys, from a control in the page (or the notebook itself).
struct KeyCase {
    const char* name;
    USHORT virtualKey;
    USHORT flags;
    // True puts the focus on the notebook, as after a click on a tab; false puts it on the second
    // check box of page from.
    bool focusOnNotebook;
    ULONG from;
    // Equal to from where the key must not turn the page.
    ULONG to;
};
// With three pages, Ctrl with Tab, PgUp or PgDn wraps around (3 to 1, 1 to 3), while the plain
// arrows stop at the ends. Arrows, Home and End count only on the notebook itself. Back-tabbing
// may arrive as VK_TAB with Shift or as VK_BACKTAB, and both go back.
const KeyCase keyCases[] = {
    {"Ctrl+Tab", VK_TAB, KC_CTRL, false, 1, 2},
    {"Ctrl+Tab wraps", VK_TAB, KC_CTRL, false, 3, 1},
    {"Ctrl+PgDn", VK_PAGEDOWN, KC_CTRL, false, 2, 3},
    {"Ctrl+PgDn wraps", VK_PAGEDOWN, KC_CTRL, true, 3, 1},
    {"Ctrl+Shift+Tab", VK_TAB, KC_CTRL | KC_SHIFT, false, 2, 1},
    {"Ctrl+Shift+Tab as back-tab", VK_BACKTAB, KC_CTRL | KC_SHIFT, false, 1, 3},
    {"Ctrl+PgUp wraps", VK_PAGEUP, KC_CTRL, false, 1, 3},
    {"Right on the tabs", VK_RIGHT, 0, true, 1, 2},
    {"Right stops at the end", VK_RIGHT, 0, true, 3, 3},
    {"Left on the tabs", VK_LEFT, 0, true, 2, 1},
    {"End on the tabs", VK_END, 0, true, 1, 3},
    {"Home on the tabs", VK_HOME, 0, true, 3, 1},
    {"Right in a page moves nothing", VK_RIGHT, 0, false, 1, 1},
    {"plain PgDn turns nothing", VK_PAGEDOWN, 0, true, 1, 1},
    {"Alt+PgDn is not a page key", VK_PAGEDOWN, KC_ALT, true, 1, 1},
};

TEST_F(Notebook, PageKeysTurnForwardAndBack) {
    insert(), insert(), insert();
    // Page n has base n * 10, so its second box is n * 10 + 2, such as 32 on page 3. The loop
    // computes the id that way.
    const HWND pages[] = {pageDialog(1, 10), pageDialog(2, 20), pageDialog(3, 30)};
    WinSetActiveWindow(HWND_DESKTOP, owner->window());
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.name);
        // Each row sets its own starting page, so it does not depend on where the last one ended.
        // This comes before WinSetFocus, because the box that gets the focus must be on the page
        // that shows.
        send(book, BKM_TURNTOPAGE, MPFROMLONG(c.from));
        WinSetFocus(HWND_DESKTOP,
                    c.focusOnNotebook ? book : WinWindowFromID(pages[c.from - 1], c.from * 10 + 2));
        // True also in the rows where nothing turns: it says nothing about the page, which the
        // next check looks at.
        ASSERT_TRUE(inputKey(USHORT(KC_VIRTUALKEY | c.flags), 0, c.virtualKey));
        EXPECT_EQ(pageId(BKA_TOP), c.to);
    }
}

TEST_F(Notebook, TheFocusLeavesAPageThatGoesAway) {
    insert(), insert(), insert();
    const HWND one = pageDialog(1, 10), two = pageDialog(2, 20);
    pageDialog(3, 30);
    WinSetActiveWindow(HWND_DESKTOP, owner->window());
    // A turn by key goes on in the new page, at its first tab stop.
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(one, 12));
    inputKey(KC_VIRTUALKEY | KC_CTRL, 0, VK_PAGEDOWN);
    // The focus started in box 12, the second of its page, and must arrive in 21, the first of the
    // new one. The place within the page is not carried over.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(two, 21));
    // A turn by the program leaves it on the notebook.
    send(book, BKM_TURNTOPAGE, MPFROMLONG(3));
    // Box 21 had the focus and its page is now hidden. Without this move, keys would go to a
    // control nobody can see.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), book);
    // A click on a tab gives the notebook the focus, wherever it was.
    WinSetFocus(HWND_DESKTOP, owner->window());
    // Tabs are counted from 0 here, page ids from 1, so tab 0 is page 1.
    ASSERT_TRUE(inputSelect(book, 0));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), book);
    EXPECT_EQ(pageId(BKA_TOP), 1u);
    EXPECT_FALSE(inputSelect(book, 3)) << "there is no fourth tab";
}

TEST_F(Notebook, AClickOnATabReportsTheTurnLikeTheProgramsTurn) {
    insert(), insert();
    // Tab 1 is page 2. The owner gets the same pending and selected pair as for BKM_TURNTOPAGE.
    ASSERT_TRUE(inputSelect(book, 1));
    EXPECT_SELECTIONS(turnFrom1To2, selections);
}

} // namespace
