#include "qt_test_support.h"

#include "compiler.h"
#include "platform/dos/module.h"
#include "platform/qt/qt_driver.h"

#include <QApplication>
#include <ostream>

std::vector<Logged> dialogLog;

std::ostream& operator<<(std::ostream& out, const Logged& m) {
    return out << "{msg 0x" << std::hex << m.msg << ", mp1 0x" << m.mp1 << ", mp2 0x" << m.mp2
               << std::dec << "}";
}

MRESULT recordingDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_COMMAND:
    case WM_CONTROL:
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_CLOSE:
    case WM_PRESPARAMCHANGED:
        dialogLog.push_back({msg, ULONG(LONGFROMMP(mp1)), ULONG(LONGFROMMP(mp2))});
        break;
    default:
        break;
    }
    // Commands other than OK and Cancel leave the dialog open, so one test can send several.
    if (msg == WM_COMMAND && SHORT1FROMMP(mp1) != DID_OK && SHORT1FROMMP(mp1) != DID_CANCEL)
        return 0;
    return WinDefDlgProc(dialog, msg, mp1, mp2);
}

namespace {
// The driver lives as long as the test program (one QApplication per process).
QtDriver* startedDriver() {
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    static bool started = [] {
        std::string error;
        const bool ok = startQtDriver(argc, argv, error);
        if (!ok)
            ADD_FAILURE() << error;
        return ok;
    }();
    return started ? runningQtDriver() : nullptr;
}

// Qt must end before the program's static objects do.
class StopQtAtTheEnd : public ::testing::Environment {
public:
    void TearDown() override { stopQtDriver(); }
};
[[maybe_unused]] ::testing::Environment* const stopAtTheEnd =
    ::testing::AddGlobalTestEnvironment(new StopQtAtTheEnd);
} // namespace

void QtDriverTest::SetUp() {
    driver = startedDriver();
    ASSERT_NE(driver, nullptr);
    setCurrentDriver(driver);
    dialogLog.clear();
}

void QtDriverTest::TearDown() {
    WinTerminate(0);
    if (driver) {
        driver->flush();
        driver->resumeSession();
    }
}

bool QtDriverTest::useResources(const std::string& script) {
    CompileResult result = compileText("test.rc", script);
    if (!result.ok) {
        ADD_FAILURE() << result.error;
        return false;
    }
    return registerExecutableResources(result.library.data(), result.library.size()) == NO_ERROR;
}

HWND QtDriverTest::showDialog(ULONG id, PFNWP procedure) {
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, procedure, 0, id, nullptr);
    if (dialog == 0)
        return 0;
    WinShowWindow(dialog, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, dialog);
    driver->flush();
    return dialog;
}

HWND QtDriverTest::showDialogOf(const std::string& script, ULONG id, PFNWP procedure) {
    return useResources(script) ? showDialog(id, procedure) : 0;
}

void QtDriverTest::deliverInput(HWND dialog) {
    // A wait with a zero timeout runs what is queued, or finds nothing and times out.
    while (driver->waitForInput(dialog, 0) == WaitResult::input) {
    }
}
