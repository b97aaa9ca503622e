/*
 * Runs a modal dialog that edits a file-name pattern and a check box, and keeps a preview in step
 * with both. The dialog's state lives on the stack of TagFromNameDialog; WinLoadDlg carries its
 * address to WM_INITDLG, which stores it in the window for later messages. An edit makes the
 * procedure read both controls afresh and pass them to the caller's preview, whose answer enables
 * or disables the go button. showNameFields works in the other direction, writing what a pattern
 * gave into the dialog's static texts.
 */
#include "naming/tag_from_name_dialog.h"

#include "audio/genre_list.h"
#include "base/globals.h"
#include "base/resource_string.h"
#include "naming/name_tag.h"
#include "platform/pm/pmwin.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

#include <cstdio>
#include <string>

using namespace tag_from_name_dialog;

namespace {

constexpr USHORT PatternLimit = 256;

// The texts of the shown file's values.
constexpr ULONG StrCut = 355;           // after a text that was cut
constexpr ULONG StrUnencodable = 356;   // the tag character set, the letters it cannot hold
constexpr ULONG StrStays = 357;         // a field the pattern gives nothing for
constexpr ULONG StrShownFile = 358;     // the file's name
constexpr ULONG StrNoMatch = 359;       // the file's name
constexpr ULONG StrTrackTooLarge = 364; // the track

// The resource string is the printf format, so values must be plain types that match its
// conversions: a std::string goes in as c_str(). Longer results are cut to the buffer.
template <typename... Values> std::string formatted(ULONG id, Values... values) {
    char text[MaxPathLength + 512];
    std::snprintf(text, sizeof text, ResourceString(id).text, values...);
    return text;
}

struct DialogState {
    SettingsRegistry& settings;
    TagFromNamePreview& preview;
    bool filled = false; // the controls hold the settings; changes before that are not shown
};

// Null until WM_INITDLG has stored the state; dialogProc leaves messages that come earlier to the
// default procedure.
DialogState* stateOf(HWND dialog) {
    return static_cast<DialogState*>(WinQueryWindowPtr(dialog, QWL_USER));
}

PatternOptions optionsOf(HWND dialog) {
    char text[PathBufferSize] = "";
    WinQueryDlgItemText(dialog, IdPattern, sizeof text, text);
    bool underscores = SHORT1FROMMR(WinSendDlgItemMsg(dialog, IdUnderscores, BM_QUERYCHECK, 0, 0));
    return {text, underscores};
}

// Go is enabled only while the preview reports something to do, and dialogProc relies on that when
// the button's command arrives.
void updatePreview(HWND dialog, const DialogState& state) {
    bool any = state.preview.show(dialog, optionsOf(dialog));
    WinEnableWindow(WinWindowFromID(dialog, CmdGo), any);
}

MRESULT initialise(HWND dialog, DialogState& state) {
    WinSetWindowPtr(dialog, QWL_USER, &state);
    // Set before the text goes in, because an entry field otherwise holds only 32 characters and
    // would cut a longer stored pattern.
    WinSendDlgItemMsg(dialog, IdPattern, EM_SETTEXTLIMIT, MPFROMSHORT(PatternLimit), 0);
    WinSetDlgItemText(dialog, IdPattern, state.settings.getString(SettingRenamePattern));
    WinSendDlgItemMsg(dialog, IdUnderscores, BM_SETCHECK,
                      MPFROMSHORT(state.settings.getFlag(SettingRenameReplaceSpaces) ? 1 : 0), 0);
    // Filling the controls above can itself send change notifications. They are ignored until
    // here, so the preview runs once, with both controls set, and not with a half-filled dialog.
    state.filled = true;
    updatePreview(dialog, state);
    // The pattern takes the typing first.
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, IdPattern));
    // TRUE tells PM that the focus was set here; with FALSE it would move the focus to its own
    // choice of control.
    return MRFROMLONG(TRUE);
}

// Every way of closing stores the options into settings 40 and 32, then dismisses.
MRESULT close(HWND dialog, const DialogState& state, ULONG result) {
    PatternOptions options = optionsOf(dialog);
    state.settings.setString(SettingRenamePattern, options.pattern.c_str());
    state.settings.setFlag(SettingRenameReplaceSpaces, options.underscoresAsSpaces ? 1 : 0);
    WinDismissDlg(dialog, result);
    return 0;
}

MRESULT dialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG)
        return initialise(dialog, *static_cast<DialogState*>(PVOIDFROMMP(mp2)));
    DialogState* state = stateOf(dialog);
    if (state == nullptr)
        return WinDefDlgProc(dialog, msg, mp1, mp2);
    switch (msg) {
    case WM_CONTROL: {
        USHORT id = SHORT1FROMMP(mp1), code = SHORT2FROMMP(mp1);
        if (state->filled &&
            ((id == IdPattern && code == EN_CHANGE) || (id == IdUnderscores && code == BN_CLICKED)))
            updatePreview(dialog, *state);
        return 0;
    }
    case WM_COMMAND: {
        USHORT id = SHORT1FROMMP(mp1);
        // The button's state is checked again because Enter can send the command while the button
        // is disabled. Returning 0 below then keeps the dialog open, where WinDefDlgProc would
        // dismiss it.
        bool go = id == CmdGo && WinIsWindowEnabled(WinWindowFromID(dialog, CmdGo));
        if (go || id == CmdCancel)
            return close(dialog, *state, id);
        return 0; // also Enter on a go button with nothing to do
    }
    // Treated as Cancel here, so that this way out stores the settings too.
    case WM_CLOSE:
        return close(dialog, *state, CmdCancel);
    default:
        return WinDefDlgProc(dialog, msg, mp1, mp2);
    }
}

// A text as the preview shows it: in quotes, with what was cut and what the set cannot hold.
std::string shownText(const FittedText& text, const CodePage& page) {
    std::string shown = "\"" + text.text + "\"";
    if (text.cut())
        shown += " " + std::string(ResourceString(StrCut).text);
    if (!text.encodable())
        shown += " " + formatted(StrUnencodable, page.name, text.unencodable.c_str());
    return shown;
}

// A genre without a name in the list is shown as its number, and one the pattern does not give as
// staying unchanged.
std::string genreText(const NameTag& tag, const GenreList& genres) {
    if (!tag.genre)
        return ResourceString(StrStays).text;
    const char* name = genres.nameOf(*tag.genre);
    return name != nullptr ? name : std::to_string(*tag.genre);
}

std::string trackText(const NameTag& tag) {
    // Tested first, so that a number too large for the field is reported with its value instead of
    // looking like a track the pattern never gave.
    if (tag.trackTooLarge != 0)
        return formatted(StrTrackTooLarge, std::to_string(tag.trackTooLarge).c_str());
    return tag.track ? std::to_string(*tag.track) : ResourceString(StrStays).text;
}

} // namespace

bool TagFromNameDialog(HWND owner, ULONG id, SettingsRegistry& settings,
                       TagFromNamePreview& preview) {
    DialogState state{settings, preview};
    HWND dialog = WinLoadDlg(HWND_DESKTOP, owner, dialogProc, languageModuleHandle, id, &state);
    if (dialog == 0)
        return false;
    // The result is the id that close passed to WinDismissDlg. Dismissing does not destroy the
    // window, so that is done here, while the state it points to still exists.
    ULONG result = WinProcessDlg(dialog);
    WinDestroyWindow(dialog);
    return result == CmdGo;
}

void showNameFields(HWND dialog, const std::string& name, const NameTag* tag,
                    const GenreList& genres, const CodePage& page) {
    WinSetDlgItemText(dialog, IdShownFile,
                      formatted(tag != nullptr ? StrShownFile : StrNoMatch, name.c_str()).c_str());
    for (std::size_t i = 0; i < NameTextCount; ++i) {
        std::string text;
        // Without a match the text stays empty, which clears values left by an earlier pattern.
        // The control ids follow the order of texts: texts[2] goes to control 136.
        if (tag != nullptr)
            text = tag->texts[i] ? shownText(*tag->texts[i], page) : ResourceString(StrStays).text;
        WinSetDlgItemText(dialog, USHORT(IdFirstValue + i), text.c_str());
    }
    const USHORT genre = USHORT(IdFirstValue + std::size_t(NameCode::Genre));
    const USHORT track = USHORT(IdFirstValue + std::size_t(NameCode::Track));
    WinSetDlgItemText(dialog, genre, tag != nullptr ? genreText(*tag, genres).c_str() : "");
    WinSetDlgItemText(dialog, track, tag != nullptr ? trackText(*tag).c_str() : "");
}
