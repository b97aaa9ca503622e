// The editable ID3v1 tag fields of the main window with their keep rules.
#pragma once

#include "platform/os2types.h"

class Application;

// Fills the fields from the current file (or empties them), following the keep rules while
// stepping, and sets their editability and the tag state text.
void showTagFields(Application& app);
// Selects the genre entry of the current file, or the no-genre entry.
void selectGenre(Application& app);
// Selects the entry of genre number, or the no-genre entry when the list has none (NoGenre).
void selectGenreNumber(Application& app, USHORT number);
// Copies the fields into the current file's tag in memory. With all, empty fields and a
// zero track are taken over too.
void storeTagFields(Application& app, bool all);
// True when no text field holds letters the tag character set cannot hold (copied from an
// ID3v2 tag), or the person agrees to save them as "?" (strings 133 and 134, No the default).
bool substitutesAccepted(Application& app);
// Stores the fields, writes the tag and shows the file again; false, with nothing written,
// when the person did not accept the letters the tag character set cannot hold.
bool saveCurrentTag(Application& app, bool all);
// Stores the fields and writes the tag (telling a failure in its box), without showing the
// file again. True when the tag was written; false, with nothing written, also when the
// person did not accept the letters the tag character set cannot hold.
bool saveShownTag(Application& app, bool all);

// The item handle of the selected genre entry (NoGenre for none).
USHORT selectedGenre(HWND window);
// The value of the track spin button, queried in mode (SPBQ_*); 0 when it holds no valid one.
LONG trackOf(HWND window, USHORT mode);

struct CodePage;

// A text field of the tag (control id) changed: its bytes follow the edit, so that the
// characters the edit did not touch keep theirs.
void followTagFieldEdit(Application& app, USHORT id);

// Gives the tag's text fields the code page of setting 36: their limits count its bytes and
// what the person types must be in it.
void setTagFieldCodePage(Application& app);
// Makes page the tag character set (setting 36): the bytes the text fields hold now, edits
// included, are shown decoded in it. Nothing is written.
void changeTagCodePage(Application& app, const CodePage& page);
