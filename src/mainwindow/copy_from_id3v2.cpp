// Command 34, Copy from ID3 version 2: the tag fields of the shown file filled from the texts
// of its ID3v2 tag, converted by copyToId3v1. Nothing is written: saving stays the person's
// step, and letters the tag character set cannot hold are not saved unasked.
#include "base/resource_string.h"
#include "id3v2/id3v1_copy.h"
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/filled_fields.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/string_ids.h"
#include "mainwindow/window_helpers.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/tag_codepage.h"

#include <string>
#include <vector>

namespace {

LONG shownTrack(HWND window) {
    LONG track = 0;
    if (!WinSendMsg(control(window, mw::IdTrack), SPBM_QUERYVALUE, MPFROMP(&track),
                    MPFROM2SHORT(0, SPBQ_UPDATEIFVALID)))
        track = 0;
    return track;
}

const FittedText* given(const FieldCopy& copy) {
    return copy.given ? &copy : nullptr;
}

FilledFields filledOf(const Id3v1Copy& copy) {
    FilledFields filled;
    filled.texts[std::size_t(TagField::Title)] = given(copy.title);
    filled.texts[std::size_t(TagField::Artist)] = given(copy.artist);
    filled.texts[std::size_t(TagField::Album)] = given(copy.album);
    filled.texts[std::size_t(TagField::Year)] = given(copy.year);
    filled.texts[std::size_t(TagField::Comment)] = given(copy.comment);
    if (copy.genre != NoGenre)
        filled.genre = copy.genre;
    if (copy.track != 0)
        filled.track = copy.track;
    return filled;
}

// What an ID3v1 tag cannot hold of the copy, for the tag state line.
std::vector<std::string> leftOut(const Id3v1Copy& copy) {
    std::vector<std::string> parts;
    if (!copy.unknownGenre.empty())
        parts.push_back(formatResource(mw::StrCopyUnknownGenre, copy.unknownGenre.c_str()));
    if (copy.trackTooLarge != 0)
        parts.push_back(
            formatResource(mw::StrCopyTrackTooLarge, std::to_string(copy.trackTooLarge).c_str()));
    return parts;
}

} // namespace

void copyFromId3v2(Application& app) {
    if (app.mainWindow == 0 || !app.currentFile || !app.currentId3v2.found ||
        !app.currentFile->tagWritable())
        return;
    const Id3v1Copy copy = copyToId3v1(app.currentId3v2, tagCodePageOf(*app.settings), *app.genres,
                                       USHORT(shownTrack(app.mainWindow)));
    char version[32];
    app.currentFile->tagVersionText(version, sizeof version);
    fillTagFields(app, filledOf(copy), formatResource(mw::StrCopiedFromId3v2, version),
                  leftOut(copy));
}
