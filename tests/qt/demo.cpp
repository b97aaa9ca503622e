// tarvo-qt-demo: shows a dialog of the English module (default 2, the about box) on the
// screen through the Qt driver, for a person to look at. Usage: tarvo-qt-demo [dialog id]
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
    const std::string module = std::string(TARVO_BIN_DIR) + "/english.dll";
    HMODULE english = 0;
    if (DosLoadModule(nullptr, 0, module.c_str(), &english) != NO_ERROR) {
        std::fprintf(stderr, "tarvo-qt-demo: cannot load %s\n", module.c_str());
        stopQtDriver();
        return 1;
    }
    WinInitialize(0);
    const ULONG result = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, nullptr, english, id, nullptr);
    std::printf("dialog %lu ended with %lu\n", (unsigned long)id, (unsigned long)result);
    WinTerminate(0);
    DosFreeModule(english);
    stopQtDriver();
    return result == DID_ERROR ? 1 : 0;
}
