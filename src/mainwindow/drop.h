// Files and directories dropped on the main window from a file manager or the desktop.
#pragma once

#include "platform/pm/drag.h"

class Application;

// DM_DRAGOVER: drags of the default operation or a link whose last object is a file or a
// directory may drop (DOR_DROP); copies, moves and drags of an unknown operation are refused
// for this operation only (DOR_NODROPOP with operation 0); others never (DOR_NEVERDROP).
MRESULT dragOver(PDRAGINFO info);
// DM_DROP: adds every file object as addPath does (a directory with its tree), skips other
// objects, tells the paths too long for the list once, shows the current file and tells the
// number added together (setting 20). Shows no wait pointer and stores no work directory.
MRESULT dropOn(Application& app, PDRAGINFO info);
