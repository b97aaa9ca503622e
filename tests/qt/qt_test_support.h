// What the screen driver tests share: the driver started once per test program (offscreen),
// resources compiled from a script held in the test, a recording dialog procedure and a way
// to let the queued input of the person reach the model.
#pragma once

#include "platform/pm/pmwin.h"
#include "platform/qt/qt_driver_class.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct Logged {
    ULONG msg;
    ULONG mp1;
    ULONG mp2;
    bool operator==(const Logged&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Logged& m);

// Messages of the kinds watched (WM_COMMAND, WM_CONTROL, WM_BUTTON1DOWN...) that
// recordingDialogProc saw, oldest first. Only the commands DID_OK and DID_CANCEL dismiss.
extern std::vector<Logged> dialogLog;
MRESULT recordingDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2);

class QtDriverTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Compiles the script as the executable's resources (module 0).
    bool useResources(const std::string& script);
    // Loads dialog id of module 0 with the procedure (recordingDialogProc unless given) and
    // shows it on the screen.
    HWND showDialog(ULONG id, PFNWP procedure = recordingDialogProc);
    // Compiles the script as the resources and shows its dialog id; 0 when either failed.
    HWND showDialogOf(const std::string& script, ULONG id, PFNWP procedure = recordingDialogProc);
    // Runs the person's queued actions in the model, as a waiting modal loop would.
    void deliverInput(HWND dialog);

    QWidget* widget(HWND window) const { return driver->widgetOf(window); }
    template <class W> W* control(HWND dialog, ULONG id) const {
        return dynamic_cast<W*>(widget(WinWindowFromID(dialog, id)));
    }

    QtDriver* driver = nullptr;
};
