#include "mainwindow/tag_edits.h"

#include "base/globals.h"
#include "mainwindow/application.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/tag_field_specs.h"
#include "mainwindow/tag_fields.h"
#include "mainwindow/window_helpers.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/tag_codepage.h"

#include <string>

namespace {

// The comment's room with and without a track.
constexpr std::size_t CommentBesideTrack = TagTextSize - 3;
constexpr std::size_t WholeComment = TagTextSize - 1;

const FieldSpec& commentField() {
    for (const FieldSpec& field : TextFields)
        if (field.kind == TagField::Comment)
            return field;
    return TextFields[0];
}

void setTrack(HWND window, LONG value) {
    WinSendMsg(control(window, mw::IdTrack), SPBM_SETCURRENTVALUE, MPFROMLONG(value), 0);
}

void selectGenreHandle(HWND window, USHORT handle) {
    HWND genre = control(window, mw::IdGenre);
    SHORT count = SHORT(SHORT1FROMMR(WinSendMsg(genre, LM_QUERYITEMCOUNT, 0, 0)));
    for (SHORT index = 0; index < count; ++index) {
        MRESULT item = WinSendMsg(genre, LM_QUERYITEMHANDLE, MPFROMSHORT(USHORT(index)), 0);
        if (USHORT(LONGFROMMR(item)) == handle) {
            WinSendMsg(genre, LM_SELECTITEM, MPFROMSHORT(USHORT(index)), MPFROMLONG(TRUE));
            return;
        }
    }
}

// Each text field of fields that holds the bytes of its kept edit shows it as the edit showed
// it, letters the tag character set cannot hold included, while that set is still the same.
void showKeptTexts(Application& app, const KeptEdits& kept, FieldSet fields) {
    const CodePage* page = &tagCodePageOf(*app.settings);
    app.showingFields = true;
    for (const FieldSpec& field : TextFields) {
        const TagFieldText& text = kept.texts[field.slot];
        if ((fields & fieldBit(field.kind)) == 0 || text.page() != page ||
            text.bytes() != app.tagFieldTexts[field.slot].bytes())
            continue;
        app.tagFieldTexts[field.slot] = text;
        setControlText(app.mainWindow, field.control, text.shown().c_str());
    }
    app.showingFields = false;
}

} // namespace

void setCommentLimit(HWND window, LONG track) {
    std::size_t limit = track != 0 ? CommentBesideTrack : WholeComment;
    WinSendMsg(control(window, mw::IdComment), EM_SETTEXTLIMIT, MPFROMSHORT(USHORT(limit)), 0);
}

TagFieldState tagFieldState(Application& app) {
    TagFieldState state;
    for (const FieldSpec& field : TextFields)
        state.bytes[field.slot] = fieldBytes(app, field);
    state.genre = selectedGenre(app.mainWindow);
    state.track = trackOf(app.mainWindow, SPBQ_DONOTUPDATE);
    return state;
}

void rememberShownFields(Application& app, bool titleFromName) {
    app.shownFields.state = tagFieldState(app);
    app.shownFields.titleFromName = titleFromName;
}

bool hasTagEdits(Application& app) {
    if (app.mainWindow == 0 || !app.currentFile)
        return false;
    return !(tagFieldState(app) == app.shownFields.state);
}

void showWindowTitle(Application& app) {
    app.editMarkShown = hasTagEdits(app);
    std::string title = app.editMarkShown ? std::string("*") + mw::WindowTitle : mw::WindowTitle;
    WinSetWindowText(app.mainWindow, title.c_str());
}

void followEdits(Application& app) {
    if (app.mainWindow == 0 || app.showingFields)
        return;
    if (hasTagEdits(app) != app.editMarkShown)
        showWindowTitle(app);
}

void restoreTagFields(Application& app, const TagFieldState& state) {
    app.showingFields = true;
    for (const FieldSpec& field : TextFields)
        setFieldBytes(app, field, state.bytes[field.slot]);
    selectGenreHandle(app.mainWindow, state.genre);
    WinSendMsg(control(app.mainWindow, mw::IdGenre), CBM_SHOWLIST, MPFROMLONG(FALSE), 0);
    setTrack(app.mainWindow, state.track);
    setCommentLimit(app.mainWindow, state.track);
    app.showingFields = false;
    followEdits(app);
}

KeptEdits keepEdits(Application& app) {
    if (!hasTagEdits(app))
        return {};
    TagFieldState state = tagFieldState(app);
    return {true, app.currentFile->path, state, app.shownFields.state, app.tagFieldTexts};
}

void restoreEdits(Application& app, const KeptEdits& kept) {
    if (!kept.any || !app.currentFile || app.currentFile->path != kept.path)
        return;
    restoreTagFields(app, kept.state);
    showKeptTexts(app, kept, FieldSet(~0u));
}

void restoreEditsLeftOut(Application& app, const KeptEdits& kept, FieldSet written) {
    if (!kept.any || !app.currentFile || app.currentFile->path != kept.path)
        return;
    const TagFieldState now = tagFieldState(app);
    TagFieldState wanted = now;
    FieldSet texts = 0; // the text fields put back
    auto leftOut = [written](TagField kind) { return (written & fieldBit(kind)) == 0; };
    for (const FieldSpec& field : TextFields) {
        const std::string& edit = kept.state.bytes[field.slot];
        if (leftOut(field.kind) && !edit.empty() && edit != kept.shown.bytes[field.slot] &&
            edit != now.bytes[field.slot]) {
            wanted.bytes[field.slot] = edit;
            texts |= fieldBit(field.kind);
        }
    }
    if (leftOut(TagField::Genre) && kept.state.genre != NoGenre &&
        kept.state.genre != kept.shown.genre)
        wanted.genre = kept.state.genre;
    if (leftOut(TagField::Track) && kept.state.track != 0 && kept.state.track != kept.shown.track)
        wanted.track = kept.state.track;
    if (wanted == now)
        return;
    restoreTagFields(app, wanted);
    showKeptTexts(app, kept, texts);
}

ApplyOffer tagFieldsToApply(Application& app) {
    ApplyOffer offer;
    TagFieldState now = tagFieldState(app);
    for (const FieldSpec& field : TextFields) {
        const std::string& bytes = now.bytes[field.slot];
        if (bytes.empty())
            continue;
        offer.values.texts[std::size_t(field.kind)] = FieldValue{bytes};
        offer.offered |= fieldBit(field.kind);
        bool fromName = field.kind == TagField::Title && app.shownFields.titleFromName &&
                        bytes == app.shownFields.state.bytes[field.slot];
        if (!fromName)
            offer.ticked |= fieldBit(field.kind);
    }
    if (now.genre != NoGenre) {
        offer.values.genre = now.genre;
        offer.offered |= fieldBit(TagField::Genre);
        offer.ticked |= fieldBit(TagField::Genre);
    }
    if (now.track != 0) {
        offer.values.track = USHORT(now.track);
        offer.offered |= fieldBit(TagField::Track);
        offer.ticked |= fieldBit(TagField::Track);
    }
    return offer;
}

void followTrackChange(Application& app) {
    if (app.mainWindow == 0 || app.showingFields)
        return;
    LONG track = trackOf(app.mainWindow, SPBQ_DONOTUPDATE);
    if (track != 0 && fieldBytes(app, commentField()).size() > CommentBesideTrack) {
        WinAlarm(HWND_DESKTOP, WA_WARNING);
        setTrack(app.mainWindow, 0);
        track = 0;
    }
    setCommentLimit(app.mainWindow, track);
    followEdits(app);
}

void fitCommentToTrack(Application& app) {
    LONG track = trackOf(app.mainWindow, SPBQ_DONOTUPDATE);
    if (track != 0 && fieldBytes(app, commentField()).size() > CommentBesideTrack) {
        setTrack(app.mainWindow, 0);
        track = 0;
    }
    setCommentLimit(app.mainWindow, track);
}
