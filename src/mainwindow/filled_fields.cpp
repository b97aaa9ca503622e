#include "mainwindow/filled_fields.h"

#include "base/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/string_ids.h"
#include "mainwindow/tag_field_specs.h"
#include "mainwindow/tag_fields.h"
#include "mainwindow/window_helpers.h"
#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/tag_codepage.h"

#include <algorithm>
#include <utility>

namespace {

// The text fields in the order the tag state line names them: title, artist, album, year,
// comment.
constexpr std::array<TagField, TextFieldKinds> NoteOrder = {
    TagField::Title, TagField::Artist, TagField::Album, TagField::Year, TagField::Comment};

const FieldSpec& specOf(TagField kind) {
    for (const FieldSpec& field : TextFields)
        if (field.kind == kind)
            return field;
    return TextFields[0];
}

// The names of the filled fields that test holds for, joined by ", ".
template <typename Test> std::string fieldNames(const FilledFields& filled, Test test) {
    std::string names;
    for (TagField kind : NoteOrder)
        if (const FittedText* text = filled.texts[std::size_t(kind)]; text && test(*text))
            names += (names.empty() ? "" : ", ") +
                     std::string(ResourceString(specOf(kind).nameString).text);
    return names;
}

std::string stateNote(const Application& app, const FilledFields& filled, const std::string& source,
                      const std::vector<std::string>& more) {
    std::string note = source;
    auto add = [&](const std::string& part) { note += "; " + part; };
    if (std::string cut = fieldNames(filled, [](const FittedText& t) { return t.cut(); });
        !cut.empty())
        add(formatResource(mw::StrCopyCut, cut.c_str()));
    std::string letters;
    for (TagField kind : NoteOrder)
        if (const FittedText* text = filled.texts[std::size_t(kind)])
            letters += text->unencodable;
    if (!letters.empty())
        add(formatResource(mw::StrCopyUnencodable, tagCodePageOf(*app.settings).name,
                           letters.c_str()));
    for (const std::string& part : more)
        add(part);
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
void markUnencodable(HWND window, const FilledFields& filled, const CodePage& page) {
    for (TagField kind : NoteOrder) {
        const FittedText* text = filled.texts[std::size_t(kind)];
        if (text == nullptr || text->encodable())
            continue;
        auto [first, end] = unencodableSpan(text->text, page);
        HWND entry = control(window, specOf(kind).control);
        WinSetFocus(HWND_DESKTOP, entry);
        WinSendMsg(entry, EM_SETSEL, MPFROM2SHORT(USHORT(first), USHORT(end)), 0);
        return;
    }
}

} // namespace

void fillTagFields(Application& app, const FilledFields& filled, const std::string& source,
                   const std::vector<std::string>& more) {
    HWND window = app.mainWindow;
    for (TagField kind : NoteOrder)
        if (const FittedText* text = filled.texts[std::size_t(kind)])
            setControlText(window, specOf(kind).control, text->text.c_str());
    if (filled.genre)
        selectGenreNumber(app, *filled.genre);
    if (filled.track)
        WinSendMsg(control(window, mw::IdTrack), SPBM_SETCURRENTVALUE, MPFROMLONG(*filled.track),
                   0);
    setControlText(window, mw::IdTagState, stateNote(app, filled, source, more).c_str());
    markUnencodable(window, filled, tagCodePageOf(*app.settings));
}
