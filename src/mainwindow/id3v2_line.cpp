#include "mainwindow/id3v2_line.h"

#include "mainwindow/application.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/string_ids.h"
#include "mainwindow/window_helpers.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <string>
#include <vector>

namespace {

// Room between the tag state line and the line below it, in pixels.
constexpr LONG LineGap = 3;
// Between the texts of the line.
constexpr const char* TextSeparator = " \xC2\xB7 "; // a middle dot

bool lineShown(HWND window) {
    return (WinQueryWindowULong(control(window, mw::IdId3v2Texts), QWL_STYLE) & WS_VISIBLE) != 0;
}

// What showing the line adds to the window's height.
LONG heightChange(HWND window) {
    return queryPos(window, mw::IdId3v2Texts).cy + LineGap;
}

// Moves every control of the window but the line up (or down) by change.
void moveControls(Application& app, LONG change) {
    HWND window = app.mainWindow;
    HWND line = control(window, mw::IdId3v2Texts);
    for (HWND child = WinQueryWindow(window, QW_TOP); child != 0;
         child = WinQueryWindow(child, QW_NEXT)) {
        // The frame's own parts (the menu) are no part of the dialog's area.
        const USHORT id = WinQueryWindowUShort(child, QWS_ID);
        if (child == line || (id >= FID_SYSMENU && id <= FID_CLIENT))
            continue;
        SWP place = {};
        WinQueryWindowPos(child, &place);
        WinSetWindowPos(child, 0, place.x, place.y + change, 0, 0, SWP_MOVE);
    }
    // The places the stream panel's toggle puts buttons 3 and 4 back to move with them.
    app.saveButtonHome.y += change;
    app.removeButtonHome.y += change;
}

// The texts of the tag in one line: title, artist, album, year, genre, track and comment, the
// ones it has.
std::string lineText(const Id3v2Texts& texts, const char* version) {
    std::vector<std::string> parts;
    for (const std::string* text :
         {&texts.title, &texts.artist, &texts.album, &texts.year, &texts.genre})
        if (!text->empty())
            parts.push_back(*text);
    if (texts.track != 0)
        parts.push_back(formatResource(mw::StrId3v2Track, std::to_string(texts.track).c_str()));
    if (!texts.comment.empty())
        parts.push_back(texts.comment);
    if (parts.empty())
        return formatResource(mw::StrId3v2NoTexts, version);
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : TextSeparator) + part;
    return formatResource(mw::StrId3v2Texts, version, joined.c_str());
}

} // namespace

void createId3v2Line(Application& app) {
    HWND window = app.mainWindow;
    const SWP state = queryPos(window, mw::IdTagState);
    HWND line =
        WinCreateWindow(window, WC_STATIC, "", SS_TEXT | DT_LEFT, state.x, state.y, state.cx,
                        state.cy, window, HWND_TOP, mw::IdId3v2Texts, nullptr, nullptr);
    if (line != 0)
        followId3v2Setting(app);
}

void followId3v2Setting(Application& app) {
    HWND window = app.mainWindow;
    HWND line = control(window, mw::IdId3v2Texts);
    const bool show = app.settings->getFlag(SettingTagId3v2Files) != 0;
    if (line == 0 || lineShown(window) == show)
        return;
    const LONG change = show ? heightChange(window) : -heightChange(window);
    moveControls(app, change);
    WinShowWindow(line, show ? TRUE : FALSE);
    const SWP frame = queryPos(window, 0);
    WinSetWindowPos(window, 0, 0, 0, frame.cx, frame.cy + change, SWP_SIZE);
}

void showId3v2Texts(Application& app) {
    HWND window = app.mainWindow;
    app.currentId3v2 = Id3v2Texts();
    const AudioFile* file = app.currentFile.get();
    if (file != nullptr && file->hasId3v2 && !file->lockedById3v2() &&
        app.settings->getFlag(SettingTagId3v2Files) != 0)
        app.currentId3v2 = readId3v2Texts(*file);
    std::string text;
    if (app.currentId3v2.found) {
        char version[32];
        file->tagVersionText(version, sizeof version);
        text = lineText(app.currentId3v2, version);
    }
    setControlText(window, mw::IdId3v2Texts, text.c_str());
    // The whole line also as its tooltip, for when it is wider than the window.
    HWND line = control(window, mw::IdId3v2Texts);
    if (text.empty())
        WinRemovePresParam(line, PP_TOOLTIPTEXT);
    else
        WinSetPresParam(line, PP_TOOLTIPTEXT, ULONG(text.size() + 1), text.data());
}
