/*
 * Carries the ID3v1 tag of the current file into the main window's controls and back, and hands it
 * on to be written. Showing runs from the file through the keep rules: a kept field is left alone,
 * so it still holds what was there before. Saving first asks about letters the character set
 * cannot hold, then copies the controls into the tag in memory and writes it. Each text field
 * exists twice, as the control's text and as a TagFieldText that remembers its bytes, and the two
 * must change together.
 */
#include "mainwindow/tag_fields.h"

#include "base/globals.h"
#include "base/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/audio_reports.h"
#include "mainwindow/file_list.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/string_ids.h"
#include "mainwindow/tag_edits.h"
#include "mainwindow/tag_field_specs.h"
#include "mainwindow/tag_field_text.h"
#include "mainwindow/window_helpers.h"
#include "naming/tag_comment.h"
#include "platform/codepage/utf8.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"
#include "settings/tag_codepage.h"

#include <array>
#include <cstdio>
#include <cstring>

// The slot indexes tagFieldTexts, and titleFromFileName takes row 0 for the title, so rows and
// slot numbers must stay in step. The size counts the closing NUL: a field holds size - 1 bytes.
const std::array<FieldSpec, TagFieldCount> TextFields = {{
    {mw::IdTitle, KeepTitle, [](Id3v1Tag& t) -> char* { return t.title; }, TagTextSize, 0,
     TagField::Title, mw::StrTitleName},
    {mw::IdArtist, KeepArtist, [](Id3v1Tag& t) -> char* { return t.artist; }, TagTextSize, 1,
     TagField::Artist, mw::StrArtistName},
    {mw::IdAlbum, KeepAlbum, [](Id3v1Tag& t) -> char* { return t.album; }, TagTextSize, 2,
     TagField::Album, mw::StrAlbumName},
    {mw::IdComment, KeepComment, [](Id3v1Tag& t) -> char* { return t.comment; }, TagTextSize, 3,
     TagField::Comment, mw::StrCommentName},
    {mw::IdYear, KeepYear, [](Id3v1Tag& t) -> char* { return t.year; }, TagYearSize, 4,
     TagField::Year, mw::StrYearName},
}};

// The TagFieldText is replaced before the control's text, so a change followed while the control
// is being set finds the text equal to shown() and keeps its bytes.
void setFieldBytes(Application& app, const FieldSpec& field, std::string_view bytes) {
    TagFieldText& text = app.tagFieldTexts[field.slot];
    text = TagFieldText(tagCodePageOf(*app.settings), bytes);
    setControlText(app.mainWindow, field.control, text.shown().c_str());
}

std::string fieldBytes(Application& app, const FieldSpec& field) {
    char text[4 * TagTextSize] = "";
    WinQueryWindowText(control(app.mainWindow, field.control), sizeof text, text);
    TagFieldText& fieldText = app.tagFieldTexts[field.slot];
    fieldText.edit(text);
    // The cut leaves room for the closing NUL, which storeTagFields relies on when it copies the
    // bytes.
    return fieldText.bytes().substr(0, std::size_t(field.size - 1));
}

namespace {

// Room for a formatted tag state text.
constexpr int MaxStateText = 200;

// The keep rules that hold for every field of one file.
struct KeepRules {
    bool enabled;               // setting 14, and the file is not locked
    bool onlyIfMissing;         // setting 13, tagged files only
    std::array<ULONG, 6> flags; // the six elements of setting 11 (all 0 when it is unusable)
    bool adjustTrack;           // setting 12

    // True when the control is to stay as it is; missing tells that the file has no value of its
    // own. With onlyIfMissing, a tagged file that has an artist shows it, and one without leaves
    // the artist already in the field.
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
    return file.readOnly || file.lockedById3v2();
}
// An ID3v1 tag in a file locked by its ID3v2 tag does not count: the file is shown like an
// untagged one.
bool isTagged(const AudioFile& file) {
    return file.hasTag && !file.lockedById3v2();
}

KeepRules keepRulesFor(Application& app, const AudioFile& file) {
    ULONG length = 0;
    const BYTE* block = static_cast<const BYTE*>(app.settings->getBlock(SettingKeepInfo, &length));
    KeepRules rules = {};
    rules.enabled = app.settings->getFlag(SettingKeepTagInfo) && !isLocked(file);
    rules.onlyIfMissing = isTagged(file) && app.settings->getFlag(SettingKeepOnlyIfMissing);
    // Each element is four bytes, lowest first. One that does not lie wholly inside the block
    // stays 0: a length of 10 gives elements 0 and 1, as element 2 would need 12 bytes.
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
        setFieldBytes(app, field, "");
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

// The line under the fields: the ID3v1 tag and, when one is in front, the ID3v2 tag, each by
// its version, and whether the file may be changed.
void showTagState(HWND window, const AudioFile& file) {
    char v2[32] = "";
    if (file.hasId3v2)
        file.tagVersionText(v2, sizeof v2);
    const char* v1 = file.tag.track != 0 ? "1.1" : "1.0";
    char text[MaxStateText];
    // The lock is tested first, as it decides the text even when there is an ID3v1 tag too. The
    // strings are formats: the read-only and the writable one of a pair must take the same
    // arguments, v1 before v2.
    if (file.lockedById3v2())
        std::snprintf(text, sizeof text, ResourceString(mw::StrId3v2Tag).text, v2);
    else if (file.hasTag && file.hasId3v2)
        std::snprintf(text, sizeof text,
                      ResourceString(file.readOnly ? mw::StrLockedBothTags : mw::StrBothTags).text,
                      v1, v2);
    else if (file.hasTag)
        std::snprintf(text, sizeof text,
                      ResourceString(file.readOnly ? mw::StrLockedTag : mw::StrTag).text, v1);
    else if (file.hasId3v2)
        std::snprintf(
            text, sizeof text,
            ResourceString(file.readOnly ? mw::StrOnlyId3v2ReadOnly : mw::StrOnlyId3v2).text, v2);
    else
        std::snprintf(text, sizeof text, "%s",
                      ResourceString(file.readOnly ? mw::StrNoTagReadOnly : mw::StrNoTag).text);
    setControlText(window, mw::IdTagState, text);
}

// Fields of a file with an ID3v1 tag that may be shown.
void showTaggedFields(Application& app, AudioFile& file, const KeepRules& rules) {
    HWND window = app.mainWindow;
    for (const FieldSpec& field : TextFields) {
        const char* value = field.valueOf(file.tag);
        // strnlen stops at size - 1, so a value that fills its field without a NUL is not read
        // past its end. fillAllFields overrules the keep rules.
        if (!rules.keeps(field.keepElement, value[0] == '\0') || app.fillAllFields)
            setFieldBytes(app, field, std::string(value, strnlen(value, field.size - 1)));
    }
    if (!rules.keeps(KeepGenre, file.tag.genre == NoGenre) || app.fillAllFields)
        selectGenre(app);
    // A track shown from the file also becomes the counter; where the track is kept, the counter
    // is shown, whatever the control held.
    if (!rules.keepsTrack(file.tag.track == 0) || app.fillAllFields) {
        setTrack(window, file.tag.track);
        app.trackCounter = file.tag.track;
    } else {
        setTrack(window, app.trackCounter);
    }
    showTagState(window, file);
}

// Fields of a file without a usable ID3v1 tag: every field counts as missing.
void showUntaggedFields(Application& app, AudioFile& file, const KeepRules& rules) {
    HWND window = app.mainWindow;
    for (const FieldSpec& field : TextFields)
        if (!rules.keeps(field.keepElement, true) || app.fillAllFields)
            setFieldBytes(app, field, "");
    if (!rules.keeps(KeepGenre, true) || app.fillAllFields)
        selectGenreEntry(window, 0);
    if (!rules.keepsTrack(true) || app.fillAllFields)
        setTrack(window, 0);
    else
        setTrack(window, app.trackCounter);
    showTagState(window, file);
}

// The setting chooses how a locked file's text fields look: read-only but enabled, so that their
// text can still be selected, or disabled. Genre and track are disabled either way.
void setEditability(Application& app, const AudioFile& file) {
    HWND window = app.mainWindow;
    bool locked = isLocked(file);
    bool readOnlyFields = locked && app.settings->getFlag(SettingOnlyReadonly);
    setTextFieldsReadOnly(window, readOnlyFields);
    enableTextFields(window, !locked || readOnlyFields);
    enableControl(window, mw::IdGenre, !locked);
    enableControl(window, mw::IdTrack, !locked);
}

// True when text holds at most one character.
bool atMostOneCharacter(std::string_view text) {
    // The maximum with 1 lets a byte whose length comes out as 0 count as one character. The two
    // bytes of "é" pass with 2 == 2, while "ab" fails with 2 against 1.
    return text.empty() || text.size() == std::max<std::size_t>(utf8CharacterLength(text), 1);
}

// Puts the file's name without directory and extension into an empty (or one-character)
// title field. The name is UTF-8 (a byte that is not becomes "?"), stored in the tag
// character set as far as it can hold it ("?" for the rest) and as far as 30 bytes go.
// Returns whether it did.
bool titleFromFileName(Application& app, const AudioFile& file) {
    char current[4 * TagTextSize] = "";
    WinQueryWindowText(control(app.mainWindow, mw::IdTitle), sizeof current, current);
    if (!atMostOneCharacter(current))
        return false;
    const std::string& path = file.path;
    std::size_t start = path.rfind('/');
    start = start == std::string::npos ? 0 : start + 1;
    std::size_t dot = path.rfind('.');
    // Only a dot inside the name ends it: in "/m.x/song" the dot is at 2 and the name starts at 5,
    // so the whole "song" is taken.
    std::size_t end = dot != std::string::npos && dot >= start ? dot : path.size();
    std::string_view name = std::string_view(path).substr(start, end - start);
    const FieldSpec& title = TextFields[0];
    // The name is encoded first and then decoded from its bytes, so a "?" put in here is an
    // ordinary character afterwards and substitutesAccepted does not ask about it.
    setFieldBytes(app, title, encodeForField(tagCodePageOf(*app.settings), name, TagTextSize - 1));
    return true;
}

// The order matters: titleFromFileName looks at the title control, which must hold its shown or
// kept text by then; the comment is fitted to the track already shown; and what is remembered must
// be the final state.
void showFileFields(Application& app, AudioFile& file) {
    KeepRules rules = keepRulesFor(app, file);
    if (isTagged(file))
        showTaggedFields(app, file, rules);
    else
        showUntaggedFields(app, file, rules);
    setEditability(app, file);
    bool titleFromName = app.settings->getFlag(SettingFilenameToTitle) && !file.lockedById3v2() &&
                         titleFromFileName(app, file);
    fitCommentToTrack(app);
    rememberShownFields(app, titleFromName);
}

} // namespace

void showTagFields(Application& app) {
    if (app.mainWindow == 0)
        return;
    // The fields change under the program's hand: no edit is followed until they are shown.
    // The comment takes the whole field until the track shown is known.
    app.showingFields = true;
    setCommentLimit(app.mainWindow, 0);
    if (app.currentFile)
        showFileFields(app, *app.currentFile);
    else
        showNoFile(app);
    app.showingFields = false;
    if (!app.currentFile)
        rememberShownFields(app, false);
    followEdits(app);
}

void selectGenre(Application& app) {
    selectGenreNumber(app, app.currentFile ? app.currentFile->tag.genre : NoGenre);
}

void selectGenreNumber(Application& app, USHORT number) {
    HWND genre = control(app.mainWindow, mw::IdGenre);
    SHORT count = SHORT(SHORT1FROMMR(WinSendMsg(genre, LM_QUERYITEMCOUNT, 0, 0)));
    SHORT match = 0;
    // Entry 0 stands for no genre and is skipped, so match stays 0 both for NoGenre and for a
    // number the list does not have.
    for (SHORT index = 1; index < count && number != NoGenre; ++index) {
        MRESULT handle = WinSendMsg(genre, LM_QUERYITEMHANDLE, MPFROMSHORT(USHORT(index)), 0);
        if (SHORT(LONGFROMMR(handle)) == SHORT(number)) {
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
        std::string bytes = fieldBytes(app, field);
        if (bytes.empty() && !all)
            continue;
        char* target = field.valueOf(file.tag);
        // The whole field is zeroed first, so "Song" stored over "Long title" leaves nothing of
        // the old text behind it, and the NUL is in place.
        std::memset(target, 0, std::size_t(field.size));
        std::memcpy(target, bytes.data(), bytes.size());
    }
    // The no-genre entry does not clear a genre, not even with all: a file with a tag keeps its
    // genre, and one without gets NewTagGenre.
    USHORT handle = selectedGenre(window);
    if (handle != NoGenre)
        file.tag.genre = handle;
    else if (!file.hasTag)
        file.tag.genre = NewTagGenre;
    // 0 stands both for no track and for an entry that is not valid; without all, either leaves
    // the tag's track and the counter as they were.
    LONG track = trackOf(window, SPBQ_UPDATEIFVALID);
    if (track != 0 || all) {
        file.tag.track = USHORT(track);
        app.trackCounter = ULONG(track);
    }
}

USHORT selectedGenre(HWND window) {
    HWND genre = control(window, mw::IdGenre);
    SHORT selected = SHORT(
        SHORT1FROMMR(WinSendMsg(genre, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST)), 0)));
    if (selected == LIT_NONE)
        return NoGenre;
    return USHORT(
        LONGFROMMR(WinSendMsg(genre, LM_QUERYITEMHANDLE, MPFROMSHORT(USHORT(selected)), 0)));
}

LONG trackOf(HWND window, USHORT mode) {
    LONG track = 0;
    // A size of 0 in the second parameter makes the spin button store a LONG at the address
    // instead of copying text.
    if (!WinSendMsg(control(window, mw::IdTrack), SPBM_QUERYVALUE, MPFROMP(&track),
                    MPFROM2SHORT(0, mode)))
        return 0;
    return track;
}

void followTagFieldEdit(Application& app, USHORT id) {
    if (app.mainWindow == 0)
        return;
    // The call is made for its effect on the TagFieldText; the bytes returned are not needed.
    // Following each edit as it happens keeps more bytes: changes to the first and the last
    // letter, followed together, would have the whole field encoded anew.
    for (const FieldSpec& field : TextFields)
        if (field.control == id)
            fieldBytes(app, field);
    followEdits(app);
}

void setTagFieldCodePage(Application& app) {
    ULONG number = tagCodePageOf(*app.settings).number;
    for (const FieldSpec& field : TextFields)
        WinSendMsg(control(app.mainWindow, field.control), EM_SETCODEPAGE, MPFROMLONG(number), 0);
}

void changeTagCodePage(Application& app, const CodePage& page) {
    if (app.mainWindow == 0)
        return;
    // The bytes must be read while the old page is set and the controls show text decoded in it.
    // After that the bytes stay and the characters change: byte E9 hex, "Ú" in code page 850, is
    // "é" in 1252.
    std::array<std::string, TagFieldCount> bytes;
    for (const FieldSpec& field : TextFields)
        bytes[field.slot] = fieldBytes(app, field);
    setTagCodePage(*app.settings, page);
    setTagFieldCodePage(app);
    for (const FieldSpec& field : TextFields)
        setFieldBytes(app, field, bytes[field.slot]);
}

bool substitutesAccepted(Application& app) {
    std::string letters;
    for (const FieldSpec& field : TextFields) {
        fieldBytes(app, field);
        const std::string substitutes = app.tagFieldTexts[field.slot].substitutes();
        if (!substitutes.empty())
            letters += std::string(letters.empty() ? "" : ", ") + substitutes + " (" +
                       ResourceString(field.nameString).text + ")";
    }
    if (letters.empty())
        return true;
    const std::string text = formatResource(mw::StrUnencodableQuestion,
                                            tagCodePageOf(*app.settings).name, letters.c_str());
    // Any answer but Yes counts as a refusal, also when the box could not be shown.
    return WinMessageBox(HWND_DESKTOP, app.mainWindow, text.c_str(),
                         ResourceString(mw::StrUnencodableCaption).text, 0,
                         MB_YESNO | MB_QUERY | MB_DEFBUTTON2 | MB_MOVEABLE) == MBID_YES;
}

namespace {

// Stores the fields and writes the tag, telling a failure in its box. True when it was written.
bool writeShownTag(Application& app, bool all) {
    // Callers must have checked that there is a current file. Its tag in memory changes before the
    // write, so it holds the new values even when the write fails.
    storeTagFields(app, all);
    AudioFile& file = *app.currentFile;
    TagPadding pad = fillWithSpaces ? TagPadding::Spaces : TagPadding::Zeros;
    TagWriteResult result = writeTagExpanded(file, *app.genres, pad, &tagCodePageOf(*app.settings));
    reportTagWrite(result, file.path);
    return result.succeeded();
}

} // namespace

bool saveShownTag(Application& app, bool all) {
    if (app.mainWindow == 0 || !app.currentFile || !substitutesAccepted(app))
        return false;
    return writeShownTag(app, all);
}

// The result tells that the person did not refuse, not that the tag was written: having nothing to
// save and a failed write, which writeShownTag reports, both give true.
bool saveCurrentTag(Application& app, bool all) {
    if (app.mainWindow == 0 || !app.currentFile)
        return true;
    if (!substitutesAccepted(app))
        return false;
    writeShownTag(app, all);
    showCurrent(app);
    return true;
}
