// Next and Previous: save the shown file, then step to its neighbour carrying the fields
// along by the keep rules.
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/tag_fields.h"
#include "mainwindow/window_helpers.h"
#include "platform/dos/beep.h"
#include "platform/pm/pmwin.h"

namespace {

// The beep at either end of the list: frequency in hertz, duration in milliseconds.
constexpr ULONG EndBeepFrequency = 1000;
constexpr ULONG EndBeepDuration = 10;

} // namespace

void stepFile(Application& app, bool forward) {
    if (!app.currentFile)
        return;
    app.fillAllFields = 0;
    // A save the person declined leaves the file shown, with its fields as they stand.
    if (!saveCurrentTag(app, true)) {
        app.fillAllFields = 1;
        return;
    }
    HWND list = control(app.mainWindow, mw::IdFileList);
    // Whole LONG indexes: the list may hold far more than 32,767 files.
    LONG index =
        LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(ULONG(LIT_FIRST)), 0)));
    bool atEnd = forward ? index == LONG(app.fileCount) - 1 : index == 0;
    if (index == LIT_NONE || atEnd) {
        DosBeep(EndBeepFrequency, EndBeepDuration);
    } else {
        if (forward && app.trackCounter < mw::HighestTrack)
            ++app.trackCounter;
        else if (!forward && app.trackCounter > 0)
            --app.trackCounter;
        LONG next = forward ? index + 1 : index - 1;
        WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(ULONG(next)), MPFROMLONG(TRUE));
        WinSendMsg(list, CBM_SHOWLIST, MPFROMLONG(FALSE), 0);
    }
    WinSetFocus(HWND_DESKTOP, control(app.mainWindow, mw::IdTitle));
    app.fillAllFields = 1;
}
