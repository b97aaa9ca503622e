#include "mainwindow/stream_panel.h"

#include "audio/stream_names.h"
#include "base/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/string_ids.h"
#include "mainwindow/window_helpers.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <array>
#include <cstdio>

namespace {

// A text control that showFilePanel fills must be listed here too, or the last file's value would
// stay when no file is current.
constexpr std::array<USHORT, 7> PanelTexts = {mw::IdVersion, mw::IdLayer,       mw::IdSampleRate,
                                              mw::IdBitRate, mw::IdPlayingTime, mw::IdChannelMode,
                                              mw::IdEmphasis};
constexpr std::array<USHORT, 5> HeaderBitBoxes = {mw::IdPrivateBit, mw::IdCrc, mw::IdCopyright,
                                                  mw::IdPadding, mw::IdOriginal};
// Every control of the panel: its frame, each caption with its text, the check boxes.
constexpr std::array<USHORT, 20> PanelControls = {
    mw::IdPanelFrame, mw::IdVersionCaption,     mw::IdVersion,     mw::IdLayerCaption,
    mw::IdLayer,      mw::IdSampleRateCaption,  mw::IdSampleRate,  mw::IdBitRateCaption,
    mw::IdBitRate,    mw::IdChannelModeCaption, mw::IdChannelMode, mw::IdEmphasisCaption,
    mw::IdEmphasis,   mw::IdPlayingTimeCaption, mw::IdPlayingTime, mw::IdOriginal,
    mw::IdPrivateBit, mw::IdCopyright,          mw::IdCrc,         mw::IdPadding};
// Buttons of the column that go with the panel.
constexpr std::array<USHORT, 4> PanelButtons = {mw::CmdAddFiles, mw::CmdApplyTagToAll,
                                                mw::CmdRemoveAllTags, mw::CmdExportList};
// Controls above the panel that move by its height, the toolbar with them.
constexpr std::array<USHORT, 3> ControlsAbove = {mw::IdFileCount, mw::IdFileList, mw::IdToolbar};

// An index outside 0 to 3 or a null entry gives an empty text, so a code without a name leaves its
// control blank.
const char* nameAt(const std::array<const char*, 4>& names, int index) {
    return index >= 0 && index < 4 && names[std::size_t(index)] ? names[std::size_t(index)] : "";
}

void setCheck(HWND window, USHORT id, int on) {
    WinSendMsg(control(window, id), BM_SETCHECK, MPFROMSHORT(on ? 1 : 0), 0);
}

// The text is cut at 99 characters. The values reach snprintf as they are, so each must have
// exactly the type that format names; this is why callers cast to long.
void setFormatted(HWND window, USHORT id, const char* format, auto... values) {
    char text[100];
    std::snprintf(text, sizeof text, format, values...);
    setControlText(window, id, text);
}

// Empty values and cleared bits under a frame text that says why.
void showEmptyPanel(HWND window, ULONG frameText) {
    for (USHORT id : PanelTexts)
        setControlText(window, id, "");
    for (USHORT id : HeaderBitBoxes)
        setCheck(window, id, 0);
    setControlText(window, mw::IdPanelFrame, ResourceString(frameText).text);
}

void showFilePanel(HWND window, const AudioFile& file) {
    // Without a valid frame header the model holds zeros, which would read as values.
    if (!file.headerFound) {
        showEmptyPanel(window, mw::StrPanelNoHeader);
        return;
    }
    setControlText(window, mw::IdVersion, nameAt(VersionNames, file.versionCode()));
    setControlText(window, mw::IdLayer, nameAt(LayerNames, file.mpeg.layer));
    setFormatted(window, mw::IdSampleRate, "%ld Hz", long(file.sampleRate()));
    setFormatted(window, mw::IdBitRate, "%ld kbits/s", long(file.bitRate()));
    ULONG joint = 0;
    int mode = file.channelMode(&joint);
    if (mode == 1)
        setFormatted(window, mw::IdChannelMode, "%s [%lu]", nameAt(ChannelModeNames, mode),
                     static_cast<unsigned long>(joint));
    else
        setFormatted(window, mw::IdChannelMode, "%s", nameAt(ChannelModeNames, mode));
    setControlText(window, mw::IdEmphasis, nameAt(EmphasisNames, file.mpeg.emphasis));
    unsigned long seconds = file.playingTime;
    setFormatted(window, mw::IdPlayingTime, "%0lu:%02lu", seconds / 60, seconds % 60);
    setCheck(window, mw::IdPrivateBit, file.mpeg.privateBit);
    setCheck(window, mw::IdCrc, file.mpeg.crcProtected);
    setCheck(window, mw::IdCopyright, file.mpeg.copyright);
    setCheck(window, mw::IdPadding, file.mpeg.padding);
    setCheck(window, mw::IdOriginal, file.mpeg.original);
    setControlText(window, mw::IdPanelFrame, ResourceString(mw::StrPanelStream).text);
}

// With SWP_MOVE alone, the zeros for the sibling window and for the size are ignored.
void moveTo(HWND window, USHORT id, const SWP& place) {
    WinSetWindowPos(control(window, id), 0, place.x, place.y, 0, 0, SWP_MOVE);
}

} // namespace

void showStreamInfo(Application& app) {
    if (app.mainWindow == 0)
        return;
    if (app.currentFile)
        showFilePanel(app.mainWindow, *app.currentFile);
    else
        showEmptyPanel(app.mainWindow, mw::StrPanelNoFile);
}

void setFileInfoVisible(Application& app, bool show) {
    HWND window = app.mainWindow;
    LONG height = queryPos(window, mw::IdPanelFrame).cy;
    setMenuItemAttr(window, mw::CmdToggleFileInfo, MIA_CHECKED, show);
    // Presentation Manager counts y from the bottom edge, so a positive change moves controls up.
    // A frame of 120 with a gap of 5 would give 125 on showing and -125 on hiding.
    SHORT change = SHORT(show ? height + mw::LayoutGap : -(height + mw::LayoutGap));
    for (USHORT id : PanelControls)
        showControl(window, id, show);
    // The buttons need both the panel and their own setting, so showing the panel alone does not
    // bring them back.
    bool buttonsShown = show && app.settings->getFlag(SettingShowButtons);
    for (USHORT id : PanelButtons)
        showControl(window, id, buttonsShown);
    if (show) {
        moveTo(window, mw::CmdSaveTag, app.saveButtonHome);
        moveTo(window, mw::CmdRemoveTag, app.removeButtonHome);
    } else {
        // The two buttons take the places of two that were hidden above; a hidden window keeps its
        // position, so it can still be queried. Showing the panel puts them back at the home
        // places kept in app.
        moveTo(window, mw::CmdSaveTag, queryPos(window, mw::CmdRemoveAllTags));
        moveTo(window, mw::CmdRemoveTag, queryPos(window, mw::CmdExportList));
    }
    for (USHORT id : ControlsAbove) {
        SWP place = queryPos(window, id);
        WinSetWindowPos(control(window, id), 0, place.x, place.y + change, 0, 0, SWP_MOVE);
    }
    SWP frame = queryPos(window, 0);
    // SWP_SIZE keeps the lower left corner where it is, so the top edge moves by the same change
    // as the controls above the panel.
    WinSetWindowPos(window, 0, 0, 0, frame.cx, frame.cy + change, SWP_SIZE);
}
