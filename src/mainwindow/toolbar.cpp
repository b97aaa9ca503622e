#include "mainwindow/toolbar.h"

#include "mainwindow/application.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/window_helpers.h"
#include "platform/pm/pmwin.h"

#include <string>

namespace {

using namespace mw;

struct ToolbarButton {
    USHORT command;  // the command it sends, which is also its id inside the toolbar
    ULONG bitmap;    // the executable's bitmap it shows
    bool startGroup; // a wider gap before it
};

// The buttons from left to right, with the picture each shows.
constexpr ToolbarButton ToolbarButtons[] = {
    {CmdAddFiles, 2, false},        // a stack of folders
    {CmdChooseDirectory, 1, false}, // a yellow folder
    {CmdSaveTag, 8, true},          // a disk with a tag
    {CmdPreviousFile, 10, false},   // the disk and tag, an arrow to the left
    {CmdNextFile, 9, false},        // the disk and tag, an arrow to the right
    {CmdRemoveTag, 12, false},      // a tag crossed out
    {CmdCopyFromId3v2, 21, false},  // a card with a 2, an arrow, a tag with a 1
    {CmdApplyTagToAll, 11, true},   // a disk with a stack of tags
    {CmdRemoveAllTags, 13, false},  // a stack of tags crossed out
    {CmdRenameAll, 6, false},       // two letter cards joined by an arrow
    {CmdExportList, 5, false},      // a page with a bulleted list
    {CmdStartPlayer, 14, true},     // a loudspeaker
    {CmdSettings, 7, true},         // a slider, knobs and a gauge
    {CmdHelp, 18, true},            // a green question mark
    {CmdAbout, 17, false},          // an i in a blue circle
};

// Sizes in pixels: the bitmaps are 16 x 16 pixels whatever the dialog font.
constexpr LONG ButtonSize = 26;
constexpr LONG ButtonGap = 2;
constexpr LONG GroupGap = 10;
// Room between the menu bar and the toolbar; below it lies the window's own top margin.
constexpr LONG ToolbarMargin = 6;
constexpr ULONG ButtonStyle = WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP | BS_NOPOINTERFOCUS;

HWND toolbarOf(HWND window) {
    return WinWindowFromID(window, IdToolbar);
}

std::string menuText(HWND window, USHORT command) {
    char text[256] = "";
    WinSendMsg(WinWindowFromID(window, FID_MENU), MM_QUERYITEMTEXT,
               MPFROM2SHORT(command, sizeof text), MPFROMP(text));
    return text;
}

void addButton(HWND window, HWND toolbar, const ToolbarButton& button, LONG x) {
    const std::string picture = "#" + std::to_string(button.bitmap);
    HWND created =
        WinCreateWindow(toolbar, WC_BUTTON, picture.c_str(), ButtonStyle, x, 0, ButtonSize,
                        ButtonSize, window, HWND_TOP, button.command, nullptr, nullptr);
    const std::string tip = tooltipOfMenuText(menuText(window, button.command));
    if (created != 0 && !tip.empty())
        WinSetPresParam(created, PP_TOOLTIPTEXT, ULONG(tip.size() + 1),
                        const_cast<char*>(tip.c_str()));
}

// The toolbar's width with its buttons in their places.
LONG placeButtons(HWND window, HWND toolbar) {
    LONG x = 0;
    for (const ToolbarButton& button : ToolbarButtons) {
        if (x > 0)
            x += button.startGroup ? GroupGap : ButtonGap;
        addButton(window, toolbar, button, x);
        x += ButtonSize;
    }
    return x;
}

// What showing the toolbar adds to the window's height.
LONG heightChange(HWND window) {
    return queryPos(window, IdToolbar).cy + ToolbarMargin;
}

void resizeBy(HWND window, LONG change) {
    const SWP frame = queryPos(window, 0);
    WinSetWindowPos(window, 0, 0, 0, frame.cx, frame.cy + change, SWP_SIZE);
}

} // namespace

void createToolbar(Application& app) {
    HWND window = app.mainWindow;
    // Left-aligned with the file list, on the window's top edge, which then moves up by the
    // toolbar's height: the controls below keep their places.
    const SWP list = queryPos(window, IdFileList);
    const SWP frame = queryPos(window, 0);
    HWND toolbar = WinCreateWindow(window, WC_STATIC, "", WS_VISIBLE | SS_TEXT, list.x, frame.cy, 0,
                                   ButtonSize, window, HWND_TOP, IdToolbar, nullptr, nullptr);
    if (toolbar == 0)
        return;
    WinSetWindowPos(toolbar, 0, 0, 0, placeButtons(window, toolbar), ButtonSize, SWP_SIZE);
    setMenuItemAttr(window, CmdToggleToolbar, MIA_CHECKED, true);
    resizeBy(window, heightChange(window));
}

void setToolbarVisible(Application& app, bool show) {
    HWND window = app.mainWindow;
    if (toolbarOf(window) == 0)
        return;
    setMenuItemAttr(window, CmdToggleToolbar, MIA_CHECKED, show);
    const bool shown = (WinQueryWindowULong(toolbarOf(window), QWL_STYLE) & WS_VISIBLE) != 0;
    if (shown == show)
        return; // the window has its height for this state already
    showControl(window, IdToolbar, show);
    resizeBy(window, show ? heightChange(window) : -heightChange(window));
}

void enableToolbarButton(HWND window, USHORT command, bool enable) {
    if (HWND button = WinWindowFromID(toolbarOf(window), command))
        WinEnableWindow(button, enable ? TRUE : FALSE);
}

std::string tooltipOfMenuText(std::string_view text) {
    const std::size_t tab = text.find('\t');
    std::string name(text.substr(0, tab));
    if (const std::size_t tilde = name.find('~'); tilde != std::string::npos)
        name.erase(tilde, 1);
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
    if (tab == std::string_view::npos || tab + 1 >= text.size())
        return name;
    return name + " (" + std::string(text.substr(tab + 1)) + ")";
}
