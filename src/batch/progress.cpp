/*
 * Borrows the window's title and the desktop pointer for the lifetime of one object: the
 * constructor saves both, progress overwrites the title as files go by, and the destructor puts
 * both back.
 */
#include "batch/progress.h"

#include "base/globals.h"
#include "base/resource_string.h"
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"

#include <cstdio>

namespace {

std::string titleOf(HWND window) {
    char title[PathBufferSize + 256] = "";
    WinQueryWindowText(window, sizeof title, title);
    return title;
}

} // namespace

LongOperation::LongOperation(HWND mainWindow)
    : mainWindow(mainWindow), previous(WinQueryPointer(HWND_DESKTOP)),
      previousTitle(titleOf(mainWindow)) {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
}

LongOperation::~LongOperation() {
    WinSetPointer(HWND_DESKTOP, previous);
    // titleOf gives an empty string when the query wrote nothing, and ProgramTitle then stands in.
    WinSetWindowText(mainWindow, previousTitle.empty() ? ProgramTitle : previousTitle.c_str());
}

bool LongOperation::goOn() {
    // A stop sticks: once the flag is set, longWorkGoesOn is not asked again.
    if (!stopRequested)
        stopRequested = !longWorkGoesOn(mainWindow);
    return !stopRequested;
}

void LongOperation::progress(ULONG textId, const std::string& path) {
    // One look-up in the string table for a run of files that share their progress text.
    if (textId != formatId) {
        format = ResourceString(textId).text;
        formatId = textId;
    }
    char title[PathBufferSize + 256];
    std::snprintf(title, sizeof title, format, path.c_str());
    WinSetWindowText(mainWindow, title);
}
