// The rename dialog (dialog 7 of the language module): the rename template and its options,
// with the new name of every listed file shown while they are edited.
#pragma once

#include "platform/os2types.h"

#include <string>

class SettingsRegistry;

namespace rename_dialog {

constexpr ULONG DialogId = 7; // the template and its accelerator table (Esc: command 44)

constexpr USHORT IdTemplate = 111;      // entry field, setting 29
constexpr USHORT IdLimitLength = 112;   // check box, setting 30
constexpr USHORT IdLength = 113;        // spin button 1..260, setting 31
constexpr USHORT IdReplaceSpaces = 114; // check box, setting 32
constexpr USHORT IdSummary = 119;       // static text: how many files get a new name
constexpr USHORT IdNames = 120;         // list box: the new name of every listed file
constexpr USHORT CmdRename = 115;       // dialog result 1
constexpr USHORT CmdCancel = 44;        // dialog result 0

} // namespace rename_dialog

// The options of a rename as the dialog's controls hold them.
struct RenameOptions {
    std::string templateText;
    bool replaceSpaces = true;
    USHORT limit = 0; // of the new name with its extension; 0 = none
};

// What the dialog shows of the options while they are edited: the new names (list box
// IdNames) and their summary (IdSummary), filled by the caller's planner.
class RenamePreview {
public:
    virtual ~RenamePreview() = default;
    virtual void show(HWND dialog, const RenameOptions& options) = 0;
};

// Runs the dialog modally, owned by owner, over settings 29 to 32: the controls start from
// the settings, and every way of closing the dialog stores them back. preview shows the new
// names at the start and after every change of an option. Returns 1 when the user chose to
// rename, else 0 (also when the dialog could not be loaded).
ULONG RenameDialog(HWND owner, SettingsRegistry& settings, RenamePreview& preview);
