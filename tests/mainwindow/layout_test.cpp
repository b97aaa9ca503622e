// Hiding and showing the button column and the stream panel: the window and the controls
// around them move by exactly the same amounts both ways.
#include "main_window_fixture.h"
#include "platform/pm/window_class.h"

#include <cctype>
#include <map>

namespace {

// Checks the geometry of the main window: toggling the button column and the stream panel changes
// places by exact amounts and back again, hidden parts stay hidden after a restart, visible
// controls neither clip nor overlap, and mnemonics are unique. A test queues steps on the driver,
// ends them with close(), and run() carries them out, so captured locals hold values only after
// run() returns. The steps copy places into plain records, and the arithmetic on them follows once
// the window is gone. Presentation Manager measures y upwards from the bottom edge, which decides
// the signs of the vertical differences.
class LayoutTest : public MainWindowTest {};

// The window's place is in desktop coordinates, the controls' places are relative to the window,
// so the two kinds change differently when the window's bottom edge moves.
struct Places {
    SWP window, list, count, save, remove;
};

// Id 0 asks for the window itself. The values are assigned by position, so their order must follow
// the members of Places.
Places placesOf(HWND w) {
    return {placeOf(w, 0), placeOf(w, mw::IdFileList), placeOf(w, mw::IdFileCount),
            placeOf(w, mw::CmdSaveTag), placeOf(w, mw::CmdRemoveTag)};
}

// Compares only the rectangle; the flags and handles in an SWP play no part. EXPECT lets all four
// numbers be reported, with the part named by the last argument.
void expectSamePlace(const SWP& a, const SWP& b, const char* what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.cx, b.cx) << what;
    EXPECT_EQ(a.cy, b.cy) << what;
}

void expectSamePlaces(const Places& a, const Places& b) {
    expectSamePlace(a.window, b.window, "window");
    expectSamePlace(a.list, b.list, "file list");
    expectSamePlace(a.count, b.count, "file count");
    expectSamePlace(a.save, b.save, "save button");
    expectSamePlace(a.remove, b.remove, "remove button");
}

TEST_F(LayoutTest, TheButtonColumnGoesAndComesBackWithTheWindowWidth) {
    Places before, hidden, after;
    driver.then([&](HWND w) {
        // The amounts below are worked out from this first snapshot, so it must be taken while the
        // column still shows, which the menu check confirms.
        before = placesOf(w);
        EXPECT_TRUE(menuItemHas(w, mw::CmdToggleButtons, MIA_CHECKED));
    });
    driver.chooseMenu(mw::CmdToggleButtons).then([&](HWND w) {
        hidden = placesOf(w);
        for (USHORT id : {mw::CmdAddFiles, mw::CmdSaveTag, mw::CmdApplyTagToAll, mw::CmdRemoveTag,
                          mw::CmdRemoveAllTags, mw::CmdExportList, mw::CmdAbout, mw::IdHelpButton,
                          mw::CmdClose})
            EXPECT_FALSE(isVisible(w, id)) << id;
        EXPECT_FALSE(menuItemHas(w, mw::CmdToggleButtons, MIA_CHECKED));
    });
    driver.chooseMenu(mw::CmdToggleButtons).then([&](HWND w) {
        after = placesOf(w);
        EXPECT_TRUE(isVisible(w, mw::CmdAddFiles));
    });
    driver.close();
    run();
    // The window loses one button's width plus 12: with a save button 100 wide, a window of 600
    // becomes 488. The left edge stays, so the right edge moves in.
    EXPECT_EQ(hidden.window.cx, before.window.cx - (before.save.cx + 12));
    EXPECT_EQ(hidden.window.cy, before.window.cy);
    EXPECT_EQ(hidden.window.x, before.window.x);
    EXPECT_EQ(hidden.window.y, before.window.y);
    expectSamePlaces(before, after);
}

TEST_F(LayoutTest, TheStreamPanelGoesAndComesBackWithTheWindowHeight) {
    Places before, hidden, after;
    SWP panel, clearButton, exportButton;
    driver.then([&](HWND w) {
        before = placesOf(w);
        // These places are read before the toggle because they predict the result: the panel's
        // height gives the change, and two of its buttons give the later places of save and
        // remove.
        panel = placeOf(w, mw::IdPanelFrame);
        clearButton = placeOf(w, mw::CmdRemoveAllTags);
        exportButton = placeOf(w, mw::CmdExportList);
    });
    driver.chooseMenu(mw::CmdToggleFileInfo).then([&](HWND w) {
        hidden = placesOf(w);
        for (USHORT id :
             {mw::IdPanelFrame, mw::IdVersion, mw::IdSampleRate, mw::IdCrc, mw::CmdAddFiles,
              mw::CmdApplyTagToAll, mw::CmdRemoveAllTags, mw::CmdExportList})
            EXPECT_FALSE(isVisible(w, id)) << id;
        EXPECT_TRUE(isVisible(w, mw::CmdSaveTag));
        EXPECT_FALSE(menuItemHas(w, mw::CmdToggleFileInfo, MIA_CHECKED));
    });
    driver.chooseMenu(mw::CmdToggleFileInfo).then([&](HWND w) { after = placesOf(w); });
    driver.close();
    run();
    // With a panel 188 high the change is 200. A window at y 100 and 600 high then goes to y 300
    // and 400 high, its top edge at 700 both times.
    LONG change = panel.cy + 12;
    EXPECT_EQ(hidden.window.cy, before.window.cy - change);
    EXPECT_EQ(hidden.window.cx, before.window.cx);
    // The title bar stays where it was: the bottom edge moves up.
    EXPECT_EQ(hidden.window.y + hidden.window.cy, before.window.y + before.window.cy);
    EXPECT_EQ(hidden.window.x, before.window.x);
    // A control's y counts from the window's bottom edge, which has risen by the change, so a
    // smaller y keeps the list at the same spot on the screen: 100 + 450 before, 300 + 250 after.
    EXPECT_EQ(hidden.list.y, before.list.y - change);
    EXPECT_EQ(hidden.count.y, before.count.y - change);
    // Save and remove take the places of the two lowest panel buttons, inside the window.
    EXPECT_EQ(hidden.save.y, clearButton.y);
    EXPECT_EQ(hidden.remove.y, exportButton.y);
    EXPECT_LE(hidden.save.y + hidden.save.cy, hidden.window.cy);
    expectSamePlaces(before, after);
}

TEST_F(LayoutTest, ShowingThePanelLeavesItsButtonsHiddenWhileTheColumnIsHidden) {
    // The panel is hidden, then the column, then the panel comes back. Its buttons belong to both
    // parts, so they may show only when both are on.
    driver.chooseMenu(mw::CmdToggleFileInfo)
        .chooseMenu(mw::CmdToggleButtons)
        .chooseMenu(mw::CmdToggleFileInfo);
    driver.then([&](HWND w) {
        EXPECT_TRUE(isVisible(w, mw::IdPanelFrame));
        for (USHORT id : {mw::CmdAddFiles, mw::CmdApplyTagToAll, mw::CmdRemoveAllTags,
                          mw::CmdExportList, mw::CmdSaveTag, mw::CmdClose})
            EXPECT_FALSE(isVisible(w, id)) << id;
    });
    // Bringing the column back must also show the panel's buttons, which were hidden by both
    // toggles in turn.
    driver.chooseMenu(mw::CmdToggleButtons).then([&](HWND w) {
        for (USHORT id : {mw::CmdAddFiles, mw::CmdApplyTagToAll, mw::CmdRemoveAllTags,
                          mw::CmdExportList, mw::CmdSaveTag, mw::CmdClose})
            EXPECT_TRUE(isVisible(w, id)) << id;
    });
    driver.close();
    run();
}

TEST_F(LayoutTest, HiddenPartsStayHiddenAtTheNextStartAndThePositionIsRestored) {
    driver.chooseMenu(mw::CmdToggleFileInfo).chooseMenu(mw::CmdToggleButtons);
    driver.then([](HWND w) {
        SWP place = placeOf(w, 0);
        // SWP_MOVE alone makes the call ignore the two zero sizes, so only the position changes
        // before the window closes and stores it.
        WinSetWindowPos(w, 0, 300, 200, 0, 0, SWP_MOVE);
        (void)place;
    });
    driver.close();
    run();
    // The second start gets a driver with steps of its own, which must be made current before the
    // Application runs.
    HeadlessDriver second;
    second.fail = driver.fail;
    setCurrentDriver(&second);
    second.then([](HWND w) {
        EXPECT_FALSE(isVisible(w, mw::IdPanelFrame));
        EXPECT_FALSE(isVisible(w, mw::CmdSaveTag));
        EXPECT_FALSE(menuItemHas(w, mw::CmdToggleButtons, MIA_CHECKED));
        EXPECT_EQ(placeOf(w, 0).x, 300);
        EXPECT_EQ(placeOf(w, 0).y, 200);
    });
    second.close();
    Application(nullptr).run();
    // The second driver is a local of this test, so the fixture's driver must be current again
    // before it goes out of scope.
    setCurrentDriver(&driver);
}

} // namespace

namespace {

// Every control of the main window, with its class, text and place.
struct Control {
    USHORT id;
    std::string className;
    std::string text;
    SWP place;
    bool visible;
};

std::vector<Control> controlsOf(HWND w) {
    std::vector<Control> views;
    for (HWND child : childrenOf(w)) {
        std::string className = windowClassName(child);
        // A longer text is cut to 299 characters, and width checks then measure the cut text.
        char text[300] = "";
        WinQueryWindowText(child, sizeof text, text);
        SWP place = {};
        WinQueryWindowPos(child, &place);
        USHORT id = WinQueryWindowUShort(child, QWS_ID);
        // The menu is among the parts skipped here, so a caller that needs its texts has to ask
        // for them separately.
        if (id >= FID_SYSMENU && id <= FID_CLIENT)
            continue; // the frame's own parts
        views.push_back({id, className, text, place, WinIsWindowVisible(child) != 0});
    }
    return views;
}

// Width of a text in the headless font (8 pixels a character; "~" marks a mnemonic).
LONG textWidth(const std::string& text) {
    // The tilde takes no room: "~Save" counts 4 characters and gives 32 pixels.
    LONG chars = 0;
    for (char c : text)
        chars += c == '~' ? 0 : 1;
    return chars * 8;
}

// Shared edges count as inside, so a control may reach right up to the border of the outer
// rectangle.
bool inside(const SWP& inner, const SWP& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

// The comparisons are strict, so neighbours that only touch do not overlap: one spanning 0 to 100
// and one starting at 100 give 100 < 100, which is false.
bool overlap(const SWP& a, const SWP& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

// The controls a person sees, each inside the window with room for its text, none over another.
void expectTidy(const std::vector<Control>& views, const SWP& window) {
    // Without this, an empty or short list would pass the loops unchecked. A failure leaves only
    // this helper, and the calling test goes on.
    ASSERT_GT(views.size(), 40u);
    SWP panel = {};
    // The panel is looked up in a pass of its own because controls listed before it are compared
    // with it too.
    for (const Control& v : views)
        if (v.id == mw::IdPanelFrame)
            panel = v.place;
    for (const Control& v : views) {
        if (!v.visible)
            continue;
        SCOPED_TRACE("control " + std::to_string(v.id) + " \"" + v.text + "\"");
        // The window's own x and y are replaced by 0, since the controls' places are relative to
        // it. The initialiser follows the SWP order: flags, cy, cx, y, x.
        EXPECT_TRUE(inside(v.place, {0, window.cy, window.cx, 0, 0, 0, 0, 0, 0}));
        // A button with text gives up 20 pixels: "~Close" needs 40 for its letters, so the button
        // must be at least 60 wide.
        LONG room = v.place.cx;
        if (v.className == WC_BUTTON)
            room -= v.text.empty() ? 0 : 20; // the button's border, or a check box's box
        if ((v.className == WC_STATIC || v.className == WC_BUTTON) && v.id != mw::IdId3v2Texts) {
            EXPECT_LE(textWidth(v.text), room);
        }
        EXPECT_GE(v.place.cy, 16) << "a line of text is 16 pixels high";
        for (const Control& other : views) {
            // A control is recognised as itself by address, not by id, so two controls sharing an
            // id are still compared. The panel frame is left out because other controls lie within
            // it on purpose.
            if (&other == &v || !other.visible || v.id == mw::IdPanelFrame ||
                other.id == mw::IdPanelFrame)
                continue;
            EXPECT_FALSE(overlap(v.place, other.place)) << "overlaps control " << other.id;
        }
        // A control may lie wholly in the panel or wholly outside it; one that crosses the frame's
        // edge fails.
        if (v.id != mw::IdPanelFrame && overlap(v.place, panel)) {
            EXPECT_TRUE(inside(v.place, panel)) << "half inside the stream panel";
        }
    }
}

TEST_F(LayoutTest, NoTextIsClippedAndNoControlsOverlap) {
    std::vector<Control> views;
    SWP window = {};
    addMusic("mpeg1_l3_joint.mp3", "A rather long file name of a song.mp3");
    driver.then([&](HWND w) {
        views = controlsOf(w);
        window = placeOf(w, 0);
    });
    driver.close();
    run(music().c_str());
    expectTidy(views, window);
}

// With setting 37 on, the line of the ID3v2 texts takes its own room under the tag state (the
// window is taller by it), and the rest keeps its layout; its text may be wider than the line,
// which shows it whole as its tooltip.
TEST_F(LayoutTest, TheLineOfTheId3v2TextsHasItsOwnRoom) {
    std::vector<Control> off, on;
    SWP windowOff = {}, windowOn = {};
    addMusic("id3v24_utf8.mp3", "Both.mp3");
    driver.then([&](HWND w) {
        off = controlsOf(w);
        windowOff = placeOf(w, 0);
    });
    driver.close();
    run(music().c_str());
    // The setting changes between the two runs, so each run needs its own snapshot step and close.
    configure([](AppSettings& s) { s.setFlag(SettingTagId3v2Files, 1); });
    driver.then([&](HWND w) {
        on = controlsOf(w);
        windowOn = placeOf(w, 0);
    });
    driver.close();
    run(music().c_str());
    expectTidy(on, windowOn);
    const LONG change = windowOn.cy - windowOff.cy;
    EXPECT_GT(change, 16);
    EXPECT_EQ(windowOn.cx, windowOff.cx);
    // The loop pairs the two lists by index, so different lengths would read past the end of one
    // of them.
    ASSERT_EQ(on.size(), off.size());
    for (std::size_t i = 0; i < on.size(); ++i) {
        // The line is present in both runs and merely hidden in the first, which is why the lists
        // can have equal lengths.
        if (on[i].id == mw::IdId3v2Texts) {
            EXPECT_TRUE(on[i].visible);
            EXPECT_FALSE(off[i].visible);
            continue;
        }
        SCOPED_TRACE("control " + std::to_string(on[i].id));
        // The taller window adds its height below these controls, so y grows by the change while
        // the distance to the top edge stays: with a change of 24, y 100 becomes 124.
        EXPECT_EQ(on[i].place.y, off[i].place.y + change);
        EXPECT_EQ(on[i].place.x, off[i].place.x);
    }
}

} // namespace

namespace {

// Alt and a letter must reach one thing: a letter marked in two places of the menu bar and
// the controls chose one of them or neither (Alt+V gave the focus to "Remove all tags" instead
// of opening the View menu).
TEST_F(LayoutTest, EveryMnemonicOfTheMenuBarAndTheControlsIsItsOwn) {
    std::map<char, std::vector<std::string>> owners;
    // Files a text under the lower-case letter after its first tilde, so "~Save" and "~save" would
    // clash under s. A text without a tilde, or with one at its very end, marks nothing.
    auto note = [&](const std::string& text) {
        std::size_t at = text.find('~');
        if (at != std::string::npos && at + 1 < text.size())
            owners[char(std::tolower(static_cast<unsigned char>(text[at + 1])))].push_back(text);
    };
    driver.then([&](HWND w) {
        // Hidden controls are noted as well, so a letter must be unique whichever parts are shown.
        for (const Control& view : controlsOf(w))
            note(view.text);
        HWND menu = WinWindowFromID(w, FID_MENU);
        for (USHORT submenu : {100, 101, 116, 117, 118, 102, 547}) {
            // Starting empty, the buffer stays empty if the item does not exist, and the check
            // after the query reports its number.
            char text[100] = "";
            WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(submenu, sizeof text), MPFROMP(text));
            EXPECT_NE(text[0], '\0') << "menu bar item " << submenu;
            note(text);
        }
    });
    driver.close();
    run();
    // Two items with the same text are two entries here, so they count as a clash; the message
    // lists all texts sharing the letter.
    for (const auto& [letter, texts] : owners) {
        std::string all;
        for (const std::string& text : texts)
            all += " \"" + text + "\"";
        EXPECT_EQ(texts.size(), 1u) << "'" << letter << "' marks" << all;
    }
}

} // namespace
