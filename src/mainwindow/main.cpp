// The entry function of the program: the screen driver, the options, the window model and
// the Application, whose construction is the whole interactive run.
#include "base/globals.h"
#include "base/options.h"
#include "mainwindow/application.h"
#include "platform/dos/executable_resources.h"
#include "platform/dos/module.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/qt_driver.h"

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    // Qt takes its own options (such as -platform) out of argv before ours are read.
    std::string error;
    if (!startQtDriver(argc, argv, error)) {
        std::fprintf(stderr, "tarvo: %s\n", error.c_str());
        return 1;
    }
    parseOptions(argc, argv);
    registerExecutableResources(executableResources, executableResourcesSize);
    anchorBlock = WinInitialize(0);
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    languageModuleHandle = 0;
    auto app = std::make_unique<Application>(startPath);
    int status = app->ran() ? 0 : 1;
    app.reset();
    WinDestroyMsgQueue(queue);
    WinTerminate(anchorBlock);
    stopQtDriver();
    return status;
}
