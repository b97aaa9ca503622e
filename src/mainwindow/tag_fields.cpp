#include "mainwindow/tag_fields.h"

#include "base/globals.h"
#include "base/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/audio_reports.h"
#include "mainwindow/file_list.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/string_ids.h"
#include "mainwindow/window_helpers.h"
#include "naming/tag_comment.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// The elements of setting 11 (Keep/Info), one flag for each field, in the setting's order.
enum KeepElement { KeepTitle, KeepArtist, KeepAlbum, KeepYear, KeepGenre, KeepComment };

// A text field of the tag: its control, its element of setting 11 and where the tag keeps
// it. The table's order is the order in which fields are shown.
struct FieldSpec {
    USHORT control;
    int keepElement;
    char* (*valueOf)(Id3v1Tag&);
    int size; // bytes of the field in the tag, with its NUL
};

// Room for a formatted tag state text.
constexpr int MaxStateText = 200;

const std::array<FieldSpec, 5> TextFields = {{
    {mw::IdTitle, KeepTitle, [](Id3v1Tag& t) -> char* { return t.title; }, TagTextSize},
    {mw::IdArtist, KeepArtist, [](Id3v1Tag& t) -> char* { return t.artist; }, TagTextSize},
    {mw::IdAlbum, KeepAlbum, [](Id3v1Tag& t) -> char* { return t.album; }, TagTextSize},
    {mw::IdComment, KeepComment, [](Id3v1Tag& t) -> char* { return t.comment; }, TagTextSize},
    {mw::IdYear, KeepYear, [](Id3v1Tag& t) -> char* { return t.year; }, TagYearSize},
}};

// The keep rules that hold for every field of one file.
struct KeepRules {
    bool enabled;               // setting 14, and the file is not locked
    bool onlyIfMissing;         // setting 13, tagged files only
    std::array<ULONG, 6> flags; // the six elements of setting 11 (all 0 when it is unusable)
    bool adjustTrack;           // setting 12

    bool keeps(int element, bool missing) const {
        if (!enabled || flags[std::size_t(element)] == 0)
            return false;
        return !onlyIfMissing || missing;
    }
    bool keepsTrack(bool missing) const {
        return enabled && adjustTrack && (!onlyIfMissing || missing);
    }
};

bool isLocked(const AudioFile& file) {
    return file.readOnly || file.hasId3v2;
}
bool isTagged(const AudioFile& file) {
    return file.hasTag && !file.hasId3v2;
}

KeepRules keepRulesFor(Application& app, const AudioFile& file) {
    ULONG length = 0;
    const BYTE* block = static_cast<const BYTE*>(app.settings->getBlock(SettingKeepInfo, &length));
    KeepRules rules = {};
    rules.enabled = app.settings->getFlag(SettingKeepTagInfo) && !isLocked(file);
    rules.onlyIfMissing = isTagged(file) && app.settings->getFlag(SettingKeepOnlyIfMissing);
    for (std::size_t i = 0; block != nullptr && i < rules.flags.size() && 4 * i + 4 <= length; ++i)
        rules.flags[i] = ULONG(block[4 * i]) | ULONG(block[4 * i + 1]) << 8 |
                         ULONG(block[4 * i + 2]) << 16 | ULONG(block[4 * i + 3]) << 24;
    rules.adjustTrack = app.settings->getFlag(SettingKeepAdjustTrack);
    return rules;
}

void setTrack(HWND window, ULONG value) {
    WinSendMsg(control(window, mw::IdTrack), SPBM_SETCURRENTVALUE, MPFROMLONG(value), 0);
}

void selectGenreEntry(HWND window, SHORT index) {
    HWND genre = control(window, mw::IdGenre);
    WinSendMsg(genre, LM_SELECTITEM, MPFROMSHORT(USHORT(index)), MPFROMLONG(TRUE));
    WinSendMsg(genre, CBM_SHOWLIST, MPFROMLONG(FALSE), 0);
}

void setTextFieldsReadOnly(HWND window, bool readOnly) {
    for (const FieldSpec& field : TextFields)
        WinSendMsg(control(window, field.control), EM_SETREADONLY, MPFROMLONG(readOnly), 0);
}

void enableTextFields(HWND window, bool enable) {
    for (const FieldSpec& field : TextFields)
        enableControl(window, field.control, enable);
}

void showNoFile(Application& app) {
    HWND window = app.mainWindow;
    for (const FieldSpec& field : TextFields)
        setControlText(window, field.control, "");
    selectGenreEntry(window, 0);
    setTrack(window, 0);
    if (app.settings->getFlag(SettingOnlyReadonly))
        setTextFieldsReadOnly(window, true);
    else
        enableTextFields(window, false);
    enableControl(window, mw::IdGenre, false);
    enableControl(window, mw::IdTrack, false);
    setControlText(window, mw::IdTagState, ResourceString(mw::StrNoFile).text);
}

// Fields of a file with an ID3v1 tag (and no ID3v2 header in front).
void showTaggedFields(Application& app, AudioFile& file, const KeepRules& rules) {
    HWND window = app.mainWindow;
    for (const FieldSpec& field : TextFields) {
        const char* value = field.valueOf(file.tag);
        if (!rules.keeps(field.keepElement, value[0] == '\0') || app.fillAllFields)
            setControlText(window, field.control, value);
    }
    if (!rules.keeps(KeepGenre, file.tag.genre == NoGenre) || app.fillAllFields)
        selectGenre(app);
    if (!rules.keepsTrack(file.tag.track == 0) || app.fillAllFields) {
        setTrack(window, file.tag.track);
        app.trackCounter = file.tag.track;
    } else {
        setTrack(window, app.trackCounter);
    }
    char text[MaxStateText];
    std::snprintf(text, sizeof text,
                  ResourceString(isLocked(file) ? mw::StrLockedTag : mw::StrTag).text,
                  file.tag.track != 0 ? "1.1" : "1.0");
    setControlText(window, mw::IdTagState, text);
}

// Fields of a file without a usable ID3v1 tag: every field counts as missing.
void showUntaggedFields(Application& app, AudioFile& file, const KeepRules& rules) {
    HWND window = app.mainWindow;
    for (const FieldSpec& field : TextFields)
        if (!rules.keeps(field.keepElement, true) || app.fillAllFields)
            setControlText(window, field.control, "");
    if (!rules.keeps(KeepGenre, true) || app.fillAllFields)
        selectGenreEntry(window, 0);
    if (!rules.keepsTrack(true) || app.fillAllFields)
        setTrack(window, 0);
    else
        setTrack(window, app.trackCounter);
    char text[MaxStateText];
    if (file.hasId3v2) {
        char version[32];
        file.tagVersionText(version, sizeof version);
        std::snprintf(text, sizeof text, ResourceString(mw::StrId3v2Tag).text, version);
    } else {
        std::snprintf(text, sizeof text, "%s",
                      ResourceString(file.readOnly ? mw::StrNoTagReadOnly : mw::StrNoTag).text);
    }
    setControlText(window, mw::IdTagState, text);
}

void setEditability(Application& app, const AudioFile& file) {
    HWND window = app.mainWindow;
    bool locked = isLocked(file);
    bool readOnlyFields = locked && app.settings->getFlag(SettingOnlyReadonly);
    setTextFieldsReadOnly(window, readOnlyFields);
    enableTextFields(window, !locked || readOnlyFields);
    enableControl(window, mw::IdGenre, !locked);
    enableControl(window, mw::IdTrack, !locked);
}

// Puts the file's name without directory and extension into an empty (or one-character)
// title field.
void titleFromFileName(Application& app, const AudioFile& file) {
    HWND title = control(app.mainWindow, mw::IdTitle);
    char current[TagTextSize - 1];
    WinQueryWindowText(title, sizeof current, current);
    if (std::strlen(current) > 1)
        return;
    const std::string& path = file.path;
    std::size_t start = path.rfind('/');
    start = start == std::string::npos ? 0 : start + 1;
    std::size_t dot = path.rfind('.');
    std::size_t end = dot != std::string::npos && dot >= start ? dot : path.size();
    std::string name = path.substr(start, end - start).substr(0, TagTextSize - 1);
    WinSetWindowText(title, name.c_str());
}

} // namespace

void showTagFields(Application& app) {
    if (app.mainWindow == 0)
        return;
    if (!app.currentFile) {
        showNoFile(app);
        return;
    }
    AudioFile& file = *app.currentFile;
    KeepRules rules = keepRulesFor(app, file);
    if (isTagged(file))
        showTaggedFields(app, file, rules);
    else
        showUntaggedFields(app, file, rules);
    setEditability(app, file);
    if (app.settings->getFlag(SettingFilenameToTitle) && !file.hasId3v2)
        titleFromFileName(app, file);
}

void selectGenre(Application& app) {
    HWND genre = control(app.mainWindow, mw::IdGenre);
    SHORT count = SHORT(SHORT1FROMMR(WinSendMsg(genre, LM_QUERYITEMCOUNT, 0, 0)));
    SHORT match = 0;
    for (SHORT index = 1; index < count && app.currentFile; ++index) {
        MRESULT handle = WinSendMsg(genre, LM_QUERYITEMHANDLE, MPFROMSHORT(USHORT(index)), 0);
        if (SHORT(LONGFROMMR(handle)) == SHORT(app.currentFile->tag.genre)) {
            match = index;
            break;
        }
    }
    selectGenreEntry(app.mainWindow, match);
}

void storeTagFields(Application& app, bool all) {
    if (!app.currentFile)
        return;
    AudioFile& file = *app.currentFile;
    HWND window = app.mainWindow;
    for (const FieldSpec& field : TextFields) {
        char text[TagTextSize] = "";
        WinQueryWindowText(control(window, field.control), field.size, text);
        if (text[0] == '\0' && !all)
            continue;
        char* target = field.valueOf(file.tag);
        std::memset(target, 0, std::size_t(field.size));
        std::strncpy(target, text, std::size_t(field.size - 1));
    }
    HWND genre = control(window, mw::IdGenre);
    SHORT selected = SHORT(
        SHORT1FROMMR(WinSendMsg(genre, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST)), 0)));
    USHORT handle = selected == LIT_NONE
                        ? NoGenre
                        : USHORT(LONGFROMMR(WinSendMsg(genre, LM_QUERYITEMHANDLE,
                                                       MPFROMSHORT(USHORT(selected)), 0)));
    if (handle != NoGenre)
        file.tag.genre = handle;
    else if (!file.hasTag)
        file.tag.genre = NewTagGenre;
    LONG track = 0;
    if (!WinSendMsg(control(window, mw::IdTrack), SPBM_QUERYVALUE, MPFROMP(&track),
                    MPFROM2SHORT(0, SPBQ_UPDATEIFVALID)))
        track = 0;
    if (track != 0 || all) {
        file.tag.track = USHORT(track);
        app.trackCounter = ULONG(track);
    }
}

void saveCurrentTag(Application& app, bool all) {
    if (app.mainWindow == 0 || !app.currentFile)
        return;
    storeTagFields(app, all);
    AudioFile& file = *app.currentFile;
    TagPadding pad = fillWithSpaces ? TagPadding::Spaces : TagPadding::Zeros;
    reportTagWrite(writeTagExpanded(file, *app.genres, pad), file.path);
    showCurrent(app);
}
