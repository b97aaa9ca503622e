// What the person typed into the tag fields of the shown file and has not saved: the fields
// as the file showed them are kept, so that the window knows an edit from what was shown (and
// marks its title bar while there is one), and the fields as they stand can be put back after
// the file is read again. Also the rule between the track and the comment's length.
#pragma once

#include "audio/id3v1_tag.h"
#include "batch/list_host.h"
#include "mainwindow/tag_field_text.h"
#include "platform/os2types.h"

#include <array>
#include <string>

class Application;

// The tag fields as they stand: the bytes of the text fields (title, artist, album, comment,
// year: TextFields order), the genre entry's handle and the track.
struct TagFieldState {
    std::array<std::string, TagFieldCount> bytes;
    USHORT genre = NoGenre;
    LONG track = 0;
    bool operator==(const TagFieldState&) const = default;
};

// What the fields showed of the current file when it was shown.
struct ShownTagFields {
    TagFieldState state;
    bool titleFromName = false; // the title was the file's name (setting 2), not its tag's
};

// The fields as they stand now.
TagFieldState tagFieldState(Application& app);
// Takes the fields as they stand as what the current file showed (the end of showTagFields).
void rememberShownFields(Application& app, bool titleFromName);
// True while a file is shown and one of its fields differs from what it showed.
bool hasTagEdits(Application& app);
// A field changed: the mark of unsaved edits in the title bar follows (not while the program
// fills the fields itself).
void followEdits(Application& app);
// Sets the main window's title: the program's, "*" in front of it while the fields hold edits.
void showWindowTitle(Application& app);
// Puts state into the fields again (after the shown file was read anew); what the file showed
// stays as it was, so that what differs still counts as an edit.
void restoreTagFields(Application& app, const TagFieldState& state);

// The edits of the shown file, kept across work that reads and shows it anew (the settings
// notebook, the player, a load into the list).
struct KeptEdits {
    bool any = false; // there were edits
    std::string path; // of the file they belong to
    TagFieldState state;
    TagFieldState shown; // what the file showed then: the fields that differ are the edits
    // The text fields as they followed the edits, so that letters the tag character set cannot
    // hold (copied from an ID3v2 tag) come back as they were shown, not as their "?".
    std::array<TagFieldText, TagFieldCount> texts;
};
KeptEdits keepEdits(Application& app);
// The kept edits back in the fields, when the same file is shown now (each text field as it
// was shown while the tag character set is still the same).
void restoreEdits(Application& app, const KeptEdits& kept);
// After a run over the list that wrote written into the shown file (shown anew since): the
// kept edits of the other fields, each that holds something to write (a text, a genre, a track)
// and differs from what the file now shows, back in their fields as unsaved edits.
void restoreEditsLeftOut(Application& app, const KeptEdits& kept, FieldSet written);

// The tag fields as Apply tag to all offers them (ListHost::tagFieldsToApply).
ApplyOffer tagFieldsToApply(Application& app);

// The comment takes 28 bytes while the track is not 0 (ID3 v1.1 keeps the track in its last
// two bytes), 30 while it is 0. A track the person sets over a longer comment is refused with
// a beep: the track goes back to 0.
void followTrackChange(Application& app);
// The comment field's limit for track: 28 bytes beside a track, else 30.
void setCommentLimit(HWND window, LONG track);
// After a file is shown: the comment's limit for the track shown; a track kept from the file
// before over a comment of the file's own that is longer is not taken (the comment wins).
void fitCommentToTrack(Application& app);
