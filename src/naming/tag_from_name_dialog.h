// The dialogs of Tag from file name (dialogs 16 and 17 of the language module): the pattern
// that reads a tag's fields out of a file's name and folders (setting 40), the codes it knows,
// whether "_" stands for a space (setting 32, as Rename writes it), and what the pattern gives
// the shown file, shown again as they are edited. Dialog 16, for every listed file, also shows
// the plan of the whole list, one line a file, and is its confirmation (Cancel the default).
#pragma once

#include "platform/pm/dialog.h"

#include <string>

class GenreList;
class SettingsRegistry;
struct CodePage;
struct NameTag;

namespace tag_from_name_dialog {

constexpr ULONG ListDialogId = 16; // every listed file, with the plan
constexpr ULONG FileDialogId = 17; // the shown file's fields, filled in unsaved

constexpr USHORT IdPattern = 131;     // entry field, setting 40
constexpr USHORT IdUnderscores = 132; // check box, setting 32
constexpr USHORT IdShownFile = 133;   // group box: the shown file's name, or that it does not match
constexpr USHORT IdFirstValue = 134;  // static texts 134 to 140: what the shown file's title,
                                      // artist, album, year, comment, genre and track become
constexpr USHORT IdSummary = 141;     // dialog 16: the counts of the plan
constexpr USHORT IdLines = 142;       // dialog 16: list box, the plan's lines
constexpr USHORT CmdGo = USHORT(DID_OK);
constexpr USHORT CmdCancel = USHORT(DID_CANCEL);

} // namespace tag_from_name_dialog

// The options as the dialog's controls hold them.
struct PatternOptions {
    std::string pattern;
    bool underscoresAsSpaces = true;
};

// What the dialog shows of the options while they are edited, filled by its caller.
class TagFromNamePreview {
public:
    virtual ~TagFromNamePreview() = default;
    // Shows in dialog what options give (showNameFields; in dialog 16 the plan too). Returns
    // whether there is anything to do: the go button is enabled only then.
    virtual bool show(HWND dialog, const PatternOptions& options) = 0;
};

// Runs dialog id (ListDialogId or FileDialogId) modally over owner: the controls start from
// settings 40 and 32, and every way of closing the dialog stores them back. preview shows what
// the options give at the start and after every change. True when the person chose the go
// button (what preview showed last is what the options give); false for Cancel, Esc, the close
// button, or a dialog that could not be loaded.
bool TagFromNameDialog(HWND owner, ULONG id, SettingsRegistry& settings,
                       TagFromNamePreview& preview);

// What the shown file's name gives, in the group and the value texts of dialog: name is the
// file's name, tag what the pattern read of it (nullptr: the name does not match), each text
// shown with what was cut and what page, the tag character set, cannot hold; genres by name.
void showNameFields(HWND dialog, const std::string& name, const NameTag* tag,
                    const GenreList& genres, const CodePage& page);
