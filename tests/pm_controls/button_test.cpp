// Push buttons, check boxes and radio buttons: what each click and message reports to the
// owner, and the check states it leaves.
#include "control_test_support.h"

#include <algorithm>

namespace {

using pmtest::Owner;
using pmtest::send;
using pmtest::Sent;

// An entry holds the message, the control's id and a detail: the command source for WM_COMMAND and
// WM_HELP, the notification code for WM_CONTROL.
const Sent clickPushButton26[] = {{WM_COMMAND, 26, CMDSRC_PUSHBUTTON}};
const Sent clickHelpButton29[] = {{WM_HELP, 29, CMDSRC_PUSHBUTTON}};
const Sent clickCheckBox17[] = {{WM_CONTROL, 17, BN_CLICKED}};
const Sent clickRadio101[] = {{WM_CONTROL, 101, BN_CLICKED}};
const std::vector<Sent> nothing;
const Sent clickCheckBox17Twice[] = {{WM_CONTROL, 17, BN_CLICKED}, {WM_CONTROL, 17, BN_CLICKED}};

TEST(PushButton, ClickSendsCommandWithItsId) {
    Owner owner;
    const HWND button = owner.create(WC_BUTTON, BS_PUSHBUTTON, 26, "Apply");
    send(button, BM_CLICK, MPFROMLONG(TRUE));
    EXPECT_SEQUENCE(clickPushButton26, owner.sent);
    // Without this clear, the person's click below would be compared together with the report of
    // the first one.
    owner.clear();
    ASSERT_TRUE(inputClick(button)); // the person's click is the same message
    EXPECT_SEQUENCE(clickPushButton26, owner.sent);
}

TEST(PushButton, HelpButtonSendsHelpInsteadOfCommand) {
    Owner owner;
    // BS_HELP changes the message from WM_COMMAND to WM_HELP; the id and the source
    // CMDSRC_PUSHBUTTON are reported as for a plain push button.
    const HWND button = owner.create(WC_BUTTON, BS_PUSHBUTTON | BS_HELP, 29, "Help");
    send(button, BM_CLICK);
    EXPECT_SEQUENCE(clickHelpButton29, owner.sent);
}

TEST(PushButton, SetDefaultChangesDialogCode) {
    Owner owner;
    const HWND button = owner.create(WC_BUTTON, BS_PUSHBUTTON, 1, "OK");
    // Read before the change, so that the TRUE further down can come from BM_SETDEFAULT alone.
    EXPECT_FALSE(send(button, WM_QUERYDLGCODE) & DLGC_DEFAULT);
    send(button, BM_SETDEFAULT, MPFROMLONG(TRUE));
    EXPECT_TRUE(send(button, WM_QUERYDLGCODE) & DLGC_DEFAULT);
    // The default state shows in two places, the dialog code and the window style, and
    // BM_SETDEFAULT must move both.
    EXPECT_TRUE(windowStyle(button) & BS_DEFAULT);
    send(button, BM_SETDEFAULT, MPFROMLONG(FALSE));
    EXPECT_FALSE(windowStyle(button) & BS_DEFAULT);
    EXPECT_SEQUENCE(nothing, owner.sent);
}

// The owner reads the state inside the notification: the toggle must come first.
TEST(CheckBox, ClickTogglesBeforeReporting) {
    Owner owner;
    const HWND box = owner.create(WC_BUTTON, BS_AUTOCHECKBOX, 17, "Keep");
    std::vector<LONG> seen;
    // The query runs while the click is still being reported. With the toggle first it reads 1,
    // then 0; a report sent before the toggle would give 0, then 1.
    owner.onNotify = [&](const Sent&) { seen.push_back(send(box, BM_QUERYCHECK)); };
    send(box, BM_CLICK);
    send(box, BM_CLICK);
    EXPECT_EQ(seen, (std::vector<LONG>{1, 0}));
    EXPECT_SEQUENCE(clickCheckBox17Twice, owner.sent);
}

TEST(CheckBox, SetCheckReportsNothingAndReturnsOldState) {
    Owner owner;
    const HWND box = owner.create(WC_BUTTON, BS_AUTOCHECKBOX, 17);
    // The return value is the state before the call: 0 for the new box, then 1 when the second
    // call clears it.
    EXPECT_EQ(send(box, BM_SETCHECK, MPFROMSHORT(1)), 0);
    EXPECT_EQ(send(box, BM_SETCHECK, MPFROMSHORT(0)), 1);
    EXPECT_SEQUENCE(nothing, owner.sent);
}

// BM_SETCHECK values: any value other than 0 checks; 2 is indeterminate only on 3-state boxes.
struct CheckCase {
    const char* name;
    ULONG style;
    USHORT value;
    // The state BM_QUERYCHECK gives afterwards, which can differ from the value sent: 7 comes back
    // as 1.
    LONG expected;
};
const CheckCase checkCases[] = {
    {"two-state 1", BS_AUTOCHECKBOX, 1, 1},
    {"two-state 2 is checked", BS_AUTOCHECKBOX, 2, 1},
    {"two-state 7 is checked", BS_CHECKBOX, 7, 1},
    {"three-state 2", BS_AUTO3STATE, 2, 2},
    {"three-state 9 is checked", BS_3STATE, 9, 1},
    {"zero clears", BS_AUTO3STATE, 0, 0},
};

TEST(CheckBox, SetCheckValues) {
    for (const CheckCase& c : checkCases) {
        // Owner and box are made anew for each row, so a check left by one value cannot pass for
        // the result of the next.
        Owner owner;
        const HWND box = owner.create(WC_BUTTON, c.style, 5);
        send(box, BM_SETCHECK, MPFROMSHORT(c.value));
        EXPECT_EQ(send(box, BM_QUERYCHECK), c.expected) << c.name;
    }
}

TEST(CheckBox, ThreeStateClickCycles) {
    Owner owner;
    const HWND box = owner.create(WC_BUTTON, BS_AUTO3STATE, 5);
    std::vector<LONG> states;
    // Four clicks are one more than the three states, so the last one shows the cycle starting
    // over: 0 to 1, 2, 0 and 1 again.
    for (int i = 0; i < 4; ++i) {
        send(box, BM_CLICK);
        states.push_back(send(box, BM_QUERYCHECK));
    }
    EXPECT_EQ(states, (std::vector<LONG>{1, 2, 0, 1}));
}

// Without the AUTO style the button leaves its check to the owner: a click sends BN_CLICKED and
// the state stays 0.
TEST(CheckBox, PlainCheckBoxOnlyReports) {
    Owner owner;
    const HWND box = owner.create(WC_BUTTON, BS_CHECKBOX, 17);
    send(box, BM_CLICK);
    EXPECT_EQ(send(box, BM_QUERYCHECK), 0);
    EXPECT_SEQUENCE(clickCheckBox17, owner.sent);
}

// WS_GROUP marks where a group begins, so the order of creation decides the groups: 100 to 102
// form one, and 103 starts another.
struct RadioGroup {
    Owner owner;
    HWND first, second, third, nextGroup;
    RadioGroup() {
        first = owner.create(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 100);
        second = owner.create(WC_BUTTON, BS_AUTORADIOBUTTON, 101);
        third = owner.create(WC_BUTTON, BS_AUTORADIOBUTTON, 102);
        nextGroup = owner.create(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 103);
    }
    // The states come in order of creation; the last entry belongs to the other group.
    std::vector<LONG> checks() const {
        std::vector<LONG> out;
        for (HWND b : {first, second, third, nextGroup})
            out.push_back(send(b, BM_QUERYCHECK));
        return out;
    }
};

TEST(RadioButton, ClickIsExclusiveWithinItsGroupOnly) {
    RadioGroup g;
    // Checked first, so that its 1 has to survive the clicks made in the other group.
    send(g.nextGroup, BM_CLICK);
    send(g.first, BM_CLICK);
    EXPECT_EQ(g.checks(), (std::vector<LONG>{1, 0, 0, 1}));
    g.owner.clear();
    send(g.second, BM_CLICK);
    EXPECT_EQ(g.checks(), (std::vector<LONG>{0, 1, 0, 1}));
    // The click also unchecked the first button, but that change is not reported: the clicked
    // button alone notifies the owner.
    EXPECT_SEQUENCE(clickRadio101, g.owner.sent);
    // A button answers for its whole group. The third is unchecked itself and gives 1, the
    // zero-based place of the second; the button of the next group counts from its own start and
    // gives 0.
    EXPECT_EQ(send(g.third, BM_QUERYCHECKINDEX), 1);
    EXPECT_EQ(send(g.nextGroup, BM_QUERYCHECKINDEX), 0);
}

TEST(RadioButton, SetCheckChangesOnlyThatButton) {
    RadioGroup g;
    send(g.first, BM_CLICK);
    // BM_SETCHECK does not clear the rest of the group as a click does, so two buttons end up
    // checked. Code that sets a radio button this way must uncheck the old one itself.
    send(g.third, BM_SETCHECK, MPFROMSHORT(1));
    EXPECT_EQ(g.checks(), (std::vector<LONG>{1, 0, 1, 0}));
}

TEST(RadioButton, NoneCheckedGivesMinusOne) {
    RadioGroup g;
    // The result has to be negative, since 0 already means that the first button of the group is
    // checked.
    EXPECT_EQ(send(g.second, BM_QUERYCHECKINDEX), -1);
}

} // namespace
