// Leaving the shown file while its tag fields hold edits: the person is asked "Save the
// changes to the tag of NAME?" (dialog 12 of the language module) with Save, Discard and
// Cancel before anything takes the file's place.
#pragma once

#include "platform/pm/dialog.h"

class Application;

namespace leave_dialog {

constexpr ULONG DialogId = 12;

constexpr USHORT IdQuestion = 31;          // static text: the question with the name
constexpr USHORT CmdSave = USHORT(DID_OK); // the default button
constexpr USHORT CmdDiscard = 3;
constexpr USHORT CmdCancel = USHORT(DID_CANCEL); // also Esc and the close button

} // namespace leave_dialog

// Whether the shown file may be left: true without edits; else the question, and true after
// Save (once the tag was written) or Discard (the fields then show what the file showed),
// false after Cancel (also when the tag could not be written, or no one is there to answer).
bool mayLeaveShownFile(Application& app);
// The file list's selection changed (CBN_LBSELECT): the selected entry is shown, after the
// question when the shown file has edits; Cancel puts the selection back on the shown file.
// Choosing the shown file again keeps its edits.
void showSelectedEntry(Application& app);
