// The rename dialog (dialog 7 of the language module): the rename template and its options,
// with a line that previews the new name of the shown file while they are edited.
#pragma once

#include "platform/os2types.h"

class AudioFile;
class GenreList;
class SettingsRegistry;

namespace rename_dialog {

constexpr ULONG DialogId = 7; // the template and its accelerator table (Esc: command 44)

constexpr USHORT IdTemplate = 111;      // entry field, setting 29
constexpr USHORT IdLimitLength = 112;   // check box, setting 30
constexpr USHORT IdLength = 113;        // spin button 1..260, setting 31
constexpr USHORT IdReplaceSpaces = 114; // check box, setting 32
constexpr USHORT IdPreview = 119;       // the new name of the shown file
constexpr USHORT CmdRename = 115;       // dialog result 1
constexpr USHORT CmdCancel = 44;        // dialog result 0

} // namespace rename_dialog

// Runs the dialog modally, owned by owner, over settings 29 to 32: the controls start from
// the settings, and every way of closing the dialog stores them back. shownFile (may be
// nullptr) is the file whose new name the preview shows, named over genres. Returns 1 when the
// user chose to rename, else 0 (also when the dialog could not be loaded).
ULONG RenameDialog(HWND owner, SettingsRegistry& settings, const AudioFile* shownFile,
                   const GenreList& genres);
