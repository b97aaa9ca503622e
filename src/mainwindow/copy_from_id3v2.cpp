// Command 34, Copy from ID3 version 2: the tag fields of the shown file filled from the texts
// of its ID3v2 tag, converted by copyToId3v1. Nothing is written: saving stays the person's
// step, and letters the tag character set cannot hold are not saved unasked.
#include "base/resource_string.h"
#include "id3v2/id3v1_copy.h"
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/string_ids.h"
#include "mainwindow/tag_fields.h"
#include "mainwindow/window_helpers.h"
#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/tag_codepage.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace {

struct CopiedField {
    USHORT control;
    FieldCopy Id3v1Copy::*copy;
    ULONG nameString;
};

constexpr std::array<CopiedField, 5> CopiedFields = {{
    {mw::IdTitle, &Id3v1Copy::title, mw::StrTitleName},
    {mw::IdArtist, &Id3v1Copy::artist, mw::StrArtistName},
    {mw::IdAlbum, &Id3v1Copy::album, mw::StrAlbumName},
    {mw::IdYear, &Id3v1Copy::year, mw::StrYearName},
    {mw::IdComment, &Id3v1Copy::comment, mw::StrCommentName},
}};

LONG shownTrack(HWND window) {
    LONG track = 0;
    if (!WinSendMsg(control(window, mw::IdTrack), SPBM_QUERYVALUE, MPFROMP(&track),
                    MPFROM2SHORT(0, SPBQ_UPDATEIFVALID)))
        track = 0;
    return track;
}

// The names of the fields that test holds for, joined by ", ".
template <typename Test> std::string fieldNames(const Id3v1Copy& copy, Test test) {
    std::string names;
    for (const CopiedField& field : CopiedFields)
        if (test(copy.*field.copy))
            names +=
                (names.empty() ? "" : ", ") + std::string(ResourceString(field.nameString).text);
    return names;
}

// What the tag state line tells after the copy: where it came from, what was cut, what the
// character set cannot hold, what an ID3v1 tag cannot hold.
std::string copyNote(const Application& app, const Id3v1Copy& copy) {
    char version[32];
    app.currentFile->tagVersionText(version, sizeof version);
    std::string note = formatResource(mw::StrCopiedFromId3v2, version);
    auto add = [&](ULONG id, const std::string& first, const std::string& second = "") {
        note += "; " + formatResource(id, first.c_str(), second.c_str());
    };
    if (std::string cut = fieldNames(copy, [](const FieldCopy& f) { return f.cut(); });
        !cut.empty())
        add(mw::StrCopyCut, cut);
    std::string letters;
    for (const CopiedField& field : CopiedFields)
        letters += (copy.*field.copy).unencodable;
    if (!letters.empty())
        add(mw::StrCopyUnencodable, tagCodePageOf(*app.settings).name, letters);
    if (!copy.unknownGenre.empty())
        add(mw::StrCopyUnknownGenre, copy.unknownGenre);
    if (copy.trackTooLarge != 0)
        add(mw::StrCopyTrackTooLarge, std::to_string(copy.trackTooLarge));
    return note;
}

// The bytes of text from its first letter that page cannot hold to behind its last one.
std::pair<std::size_t, std::size_t> unencodableSpan(const std::string& text, const CodePage& page) {
    std::size_t first = std::string::npos, end = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = std::max<std::size_t>(utf8CharacterLength(text.substr(at)), 1);
        if (!encodeText(page, text.substr(at, length)).ok) {
            first = std::min(first, at);
            end = at + length;
        }
        at += length;
    }
    return {first == std::string::npos ? 0 : first, end};
}

// Marks the letters of the first field that holds some the character set cannot hold: the
// field takes the focus with them selected, from the first of them to the last.
void markUnencodable(HWND window, const Id3v1Copy& copy, const CodePage& page) {
    for (const CopiedField& field : CopiedFields) {
        const FieldCopy& copied = copy.*field.copy;
        if (copied.encodable())
            continue;
        auto [first, end] = unencodableSpan(copied.text, page);
        HWND entry = control(window, field.control);
        WinSetFocus(HWND_DESKTOP, entry);
        WinSendMsg(entry, EM_SETSEL, MPFROM2SHORT(USHORT(first), USHORT(end)), 0);
        return;
    }
}

} // namespace

void copyFromId3v2(Application& app) {
    if (app.mainWindow == 0 || !app.currentFile || !app.currentId3v2.found ||
        !app.currentFile->tagWritable())
        return;
    HWND window = app.mainWindow;
    const Id3v1Copy copy = copyToId3v1(app.currentId3v2, tagCodePageOf(*app.settings), *app.genres,
                                       USHORT(shownTrack(window)));
    for (const CopiedField& field : CopiedFields)
        if ((copy.*field.copy).given)
            setControlText(window, field.control, (copy.*field.copy).text.c_str());
    if (copy.genre != NoGenre)
        selectGenreNumber(app, copy.genre);
    if (copy.track != 0)
        WinSendMsg(control(window, mw::IdTrack), SPBM_SETCURRENTVALUE, MPFROMLONG(copy.track), 0);
    setControlText(window, mw::IdTagState, copyNote(app, copy).c_str());
    markUnencodable(window, copy, tagCodePageOf(*app.settings));
}
