// tarvo-qt-demo: shows a dialog of a language module (default 2, the about box, of the English
// module) on the screen through the Qt driver, for a person to look at.
// Usage: tarvo-qt-demo [dialog id [module name]], for instance tarvo-qt-demo 1 deutsch
#include "platform/dos/module.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/qt_driver.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    std::string error;
    if (!startQtDriver(argc, argv, error)) {
        std::fprintf(stderr, "tarvo-qt-demo: %s\n", error.c_str());
        return 1;
    }
    const ULONG id = argc > 1 ? ULONG(std::strtoul(argv[1], nullptr, 10)) : 2;
    const std::string name = argc > 2 ? argv[2] : "english";
    const std::string module = std::string(TARVO_BIN_DIR) + "/" + name + ".dll";
    HMODULE library = 0;
    if (DosLoadModule(nullptr, 0, module.c_str(), &library) != NO_ERROR) {
        std::fprintf(stderr, "tarvo-qt-demo: cannot load %s\n", module.c_str());
        stopQtDriver();
        return 1;
    }
    WinInitialize(0);
    const ULONG result = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, nullptr, library, id, nullptr);
    std::printf("dialog %lu ended with %lu\n", (unsigned long)id, (unsigned long)result);
    WinTerminate(0);
    DosFreeModule(library);
    stopQtDriver();
    return result == DID_ERROR ? 1 : 0;
}
