// Running a loaded dialog modally with an accelerator table of the language module.
#pragma once

#include "platform/os2types.h"

// Attaches accelerator table keysId of the language module to dialog (when the module has
// it), runs the dialog's modal loop, then destroys the dialog and the table. Returns the
// result the dialog was dismissed with.
ULONG processDialogWithKeys(HWND dialog, ULONG keysId);
