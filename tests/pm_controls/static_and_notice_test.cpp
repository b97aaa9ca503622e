// Static texts and group frames take no input; every control tells the driver when what it
// shows changes.
#include "control_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using pmtest::idx;
using pmtest::Owner;
using pmtest::send;

// Compared with what the owner received: a static that sends its owner even one message fails the
// test.
const std::vector<pmtest::Sent> nothing;

TEST(StaticText, KeepsItsTextAndTakesNoInput) {
    Owner owner;
    const HWND text = owner.create(WC_STATIC, SS_TEXT | DT_LEFT, 25, "3 files");
    const HWND frame = owner.create(WC_STATIC, SS_GROUPBOX, 70, "Tag");
    WinSetWindowText(text, "4 files");
    char buffer[32];
    WinQueryWindowText(text, sizeof buffer, buffer);
    EXPECT_STREQ(buffer, "4 files");
    // The text and the group frame get the same messages, since both are WC_STATIC windows that
    // differ just in style.
    for (HWND w : {text, frame}) {
        EXPECT_EQ(send(w, WM_QUERYDLGCODE), LONG(DLGC_STATIC));
        EXPECT_EQ(send(w, BM_CLICK), 0); // not a button: default processing
        EXPECT_EQ(send(w, LM_INSERTITEM, idx(LIT_END), MPFROMP("x")), 0);
    }
    // Checked last, so that it covers the text change as well as the messages sent in the loop.
    EXPECT_SEQUENCE(nothing, owner.sent);
}

// A parent that records the mouse button messages it receives, with their point.
struct MouseSeen {
    ULONG msg;
    USHORT x;
    USHORT y;
    // EXPECT_EQ on the vectors below compares element by element and needs this operator.
    bool operator==(const MouseSeen&) const = default;
};
// Global because a window procedure is a plain function and gets no pointer to the test. The test
// clears it before each button message.
std::vector<MouseSeen> mouseSeen;

MRESULT mouseRecorderProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The button messages have consecutive numbers, so one range check catches the five kinds the
    // test sends. Mouse moves and the rest get default processing.
    if (msg >= WM_BUTTON1DOWN && msg <= WM_BUTTON2UP) {
        // The first parameter packs the point: x in the low half, y in the high half.
        mouseSeen.push_back({msg, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)});
        return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(window, msg, mp1, mp2);
}

// Statics are transparent to the mouse: a click on a text (such as the text that fills the
// timed notice) reaches the dialog beneath it, at the same place in the dialog's coordinates.
TEST(StaticText, MouseButtonsReachTheParentWhereTheyHappened) {
    struct Case {
        const char* name;
        ULONG style;
    };
    const Case statics[] = {
        {"text", SS_TEXT | DT_LEFT},
        {"group frame", SS_GROUPBOX},
        {"bitmap", SS_BITMAP},
        {"filled rectangle", SS_FGNDRECT},
    };
    const ULONG buttons[] = {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK, WM_BUTTON2DOWN,
                             WM_BUTTON2UP};
    // The class must be registered before the window is created, because WinCreateWindow looks it
    // up by name.
    WinRegisterClass(0, "PmMouseRecorder", mouseRecorderProc, 0, 0);
    const HWND parent = WinCreateWindow(HWND_DESKTOP, "PmMouseRecorder", "", WS_VISIBLE, 0, 0, 400,
                                        300, 0, HWND_TOP, 1, nullptr, nullptr);
    for (const Case& c : statics) {
        // A new static for each style, at 30,40 in the parent and 100 by 20 in size, so the point
        // 5,6 used below lies inside it.
        const HWND control = WinCreateWindow(parent, WC_STATIC, "x", c.style | WS_VISIBLE, 30, 40,
                                             100, 20, parent, HWND_TOP, 103, nullptr, nullptr);
        for (ULONG button : buttons) {
            mouseSeen.clear();
            // The point is given in the static's own coordinates. The parent must see 30 + 5 = 35
            // and 40 + 6 = 46; a message passed on without conversion would arrive as 5,6.
            EXPECT_TRUE(inputMouse(control, button, 5, 6));
            // The whole vector is compared, so a message delivered twice fails just like one that
            // is lost.
            EXPECT_EQ(mouseSeen, (std::vector<MouseSeen>{{button, 35, 46}}))
                << c.name << ", message " << button;
        }
        // Removed before the next style takes the same place, so that two statics never overlap
        // there.
        WinDestroyWindow(control);
    }
    WinDestroyWindow(parent);
}

// Records the control-state notices the model passes to the driver.
class NoticeDriver : public Driver {
public:
    ULONG messageBox(HWND, const std::string&, const std::string&, ULONG, ULONG) override {
        return MBID_OK;
    }
    // Other kinds of change are dropped, so a control that reports its new state under another
    // kind does not pass.
    void windowChanged(HWND window, WindowChange change) override {
        if (change == WindowChange::controlState)
            changed.push_back(window);
    }
    // One entry for each notice, in order of arrival and with repeats kept.
    std::vector<HWND> changed;
};

// One row creates a control of this class and style and sends it a single message that changes its
// state.
struct NoticeCase {
    const char* name;
    const char* className;
    ULONG style;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
};

TEST(ControlNotices, StateChangesAreToldToTheDriver) {
    const NoticeCase cases[] = {
        {"check box checked", WC_BUTTON, BS_AUTOCHECKBOX, BM_SETCHECK, MPFROMSHORT(1), nullptr},
        {"radio clicked", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, BM_CLICK, nullptr, nullptr},
        {"list item inserted", WC_LISTBOX, 0, LM_INSERTITEM, idx(LIT_END), MPFROMP("a")},
        {"combo list opened", WC_COMBOBOX, CBS_DROPDOWN, CBM_SHOWLIST, MPFROMLONG(TRUE), nullptr},
        {"field made read-only", WC_ENTRYFIELD, 0, EM_SETREADONLY, MPFROMLONG(TRUE), nullptr},
        {"spin value set", WC_SPINBUTTON, SPBS_MASTER, SPBM_SETCURRENTVALUE, MPFROMLONG(5),
         nullptr},
    };
    for (const NoticeCase& c : cases) {
        // A new driver for each row, so that a notice from an earlier control cannot satisfy a
        // later row.
        NoticeDriver driver;
        Owner owner;
        const HWND control = owner.create(c.className, c.style, 7);
        // Installed after the control exists, so notices from its creation do not count. It is
        // taken out again before the local driver is destroyed; otherwise a later window change
        // could reach a dead object.
        setCurrentDriver(&driver);
        WinSendMsg(control, c.msg, c.mp1, c.mp2);
        setCurrentDriver(nullptr);
        // The control just has to appear somewhere in the list: repeated notices, and notices from
        // other windows, are allowed.
        EXPECT_NE(std::find(driver.changed.begin(), driver.changed.end(), control),
                  driver.changed.end())
            << c.name;
    }
}

TEST(ControlNotices, ViewShowsTheState) {
    Owner owner;
    const HWND combo = owner.create(WC_COMBOBOX, CBS_DROPDOWN, 24);
    send(combo, EM_SETTEXTLIMIT, MPFROMSHORT(260));
    send(combo, LM_INSERTITEM, idx(LIT_END), MPFROMP("a.mp3"));
    send(combo, LM_INSERTITEM, idx(LIT_END), MPFROMP("b.mp3"));
    // Indexes start at 0, so this selects "b.mp3", the second item.
    send(combo, LM_SELECTITEM, idx(1), MPFROMLONG(TRUE));
    send(combo, CBM_SHOWLIST, MPFROMLONG(TRUE));
    ControlView view;
    // The message carries a pointer to the view, which the combo box fills in before WinSendMsg
    // returns, so a local variable is enough.
    WinSendMsg(combo, WM_QUERYCONTROLVIEW, MPFROMP(&view), nullptr);
    EXPECT_EQ(view.textLimit, 260u);
    EXPECT_EQ(view.itemCount, 2);
    EXPECT_EQ(view.selected, (std::vector<LONG>{1}));
    EXPECT_TRUE(view.listShowing);
}

} // namespace
