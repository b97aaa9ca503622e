// The export dialog (dialog 3 of the language module): the columns, header, footer, sizing
// and only-tagged choices and the list file's name, kept in settings 15 to 18.
#pragma once

#include "platform/os2types.h"

struct ListExport;

namespace export_dialog {

constexpr ULONG DialogId = 3; // the template and its accelerator table (Esc: command 44)

constexpr USHORT IdFileName = 34;   // entry field: the list file, setting 17
constexpr USHORT CmdBrowse = 35;    // chooseListFile
constexpr USHORT CmdOk = 43;        // write the list
constexpr USHORT CmdCancel = 44;    // do not
constexpr USHORT IdFooter = 45;     // check box: setting 16 byte 14
constexpr USHORT IdHeader = 46;     // check box: setting 16 byte 13
constexpr USHORT IdColumns = 48;    // list box, multiple selection: setting 16 bytes 0 to 12
constexpr USHORT IdAutoSize = 50;   // check box: setting 15
constexpr USHORT IdOnlyTagged = 53; // check box: setting 18

} // namespace export_dialog

// Runs the dialog modally, owned by the main window of list.host. OK is refused with an error
// box while no column is chosen or the name is empty. Every way of closing stores the choices
// and the name held by the dialog into the settings. Returns 1 when OK was accepted, else 0.
ULONG ListExportDialog(ListExport& list);
// The save-as file dialog over the name of setting 17, owned by the export dialog; with
// setting 33 on, with the texts of template 10000. True when a name was chosen (setting 17
// then holds it).
bool chooseListFile(ListExport& list);
