// tarvo-demo: a developer's program that opens the about box or one notice style on the
// screen, with the English module beside the executable. See demoUsage.
#include "about/demo/demo_scenes.h"
#include "base/globals.h"
#include "base/options.h"
#include "platform/dos/executable_resources.h"
#include "platform/dos/module.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/qt_driver.h"
#include "settings/language_module.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string error;
    if (!startQtDriver(argc, argv, error)) {
        std::fprintf(stderr, "tarvo-demo: %s\n", error.c_str());
        return 1;
    }
    DemoScene scene = parseDemoArguments(argc, argv);
    // A command line without a scene ends here, before any window system object exists, so the
    // driver is the only thing to stop.
    if (scene.kind == DemoScene::usage) {
        std::fputs(demoUsage(), stderr);
        stopQtDriver();
        return 2;
    }
    // The options parser gets the program name alone, so the demo's own arguments, such as
    // --about, never reach it.
    char* programOnly[] = {argv[0], nullptr};
    parseOptions(1, programOnly);
    registerExecutableResources(executableResources, executableResourcesSize);
    anchorBlock = WinInitialize(0);
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    LanguageModuleLoad load = loadLanguageModule("english");
    if (load.loaded()) {
        showDemoScene(scene);
        DosFreeModule(languageModuleHandle);
        // Zeroed with the free, because dialogs take their templates through this global handle
        // and must not use a freed module.
        languageModuleHandle = 0;
    } else {
        std::fprintf(stderr, "tarvo-demo: %s\n", languageModuleErrorText(load).c_str());
    }
    // Both outcomes of the load come through here: the queue goes before its anchor block, and the
    // driver last.
    WinDestroyMsgQueue(queue);
    WinTerminate(anchorBlock);
    stopQtDriver();
    return load.loaded() ? 0 : 1;
}
