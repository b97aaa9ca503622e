// The entry function of the program: --help and --version, else the screen driver, the options,
// the window model and the Application, whose run is the whole interactive run. Every way the
// run ends comes back here, and the window model and the screen driver end in order after the
// Application.
#include "base/globals.h"
#include "base/options.h"
#include "mainwindow/application.h"
#include "mainwindow/program_information.h"
#include "platform/dos/executable_resources.h"
#include "platform/dos/module.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/qt_driver.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The screen driver, stopped when main returns, after everything that uses it.
struct ScreenDriverSession {
    ScreenDriverSession() = default;
    ScreenDriverSession(const ScreenDriverSession&) = delete;
    ScreenDriverSession& operator=(const ScreenDriverSession&) = delete;
    ~ScreenDriverSession() { stopQtDriver(); }
};

// The anchor block and the message queue of the main thread, ended in the reverse order.
class WindowModelSession {
public:
    WindowModelSession() {
        anchorBlock = WinInitialize(0);
        queue = WinCreateMsgQueue(anchorBlock, 0);
    }
    WindowModelSession(const WindowModelSession&) = delete;
    WindowModelSession& operator=(const WindowModelSession&) = delete;
    ~WindowModelSession() {
        WinDestroyMsgQueue(queue);
        WinTerminate(anchorBlock);
    }

private:
    HMQ queue;
};

} // namespace

int main(int argc, char** argv) {
    // A write past a file size limit ("ulimit -f") then fails with EFBIG, which the writers
    // handle (a tag is rolled back), instead of ending the process half way.
    std::signal(SIGXFSZ, SIG_IGN);
    if (printProgramInformation(argc, argv))
        return EXIT_SUCCESS;
    // Qt takes its own options (such as -platform) out of argv before ours are read.
    std::string error;
    if (!startQtDriver(argc, argv, error)) {
        std::fprintf(stderr, "tarvo: %s\n", error.c_str());
        return EXIT_FAILURE;
    }
    ScreenDriverSession screen;
    parseOptions(argc, argv);
    registerExecutableResources(executableResources, executableResourcesSize);
    WindowModelSession windowModel;
    languageModuleHandle = 0;
    Application app(startPath);
    return app.run();
}
