// tarvo-help-demo: the main window's template of the English module with the English help
// library attached, on the screen through the Qt driver, for a person to look at help as the
// program will show it: F1 in a field, the Help button, and the viewer opened at the start.
//
//   tarvo-help-demo [PANEL | index | contents | keys] [--search WORDS] [--quit-after MS]
//
// The window answers keys help with panel 1001, as the main window will.
#include "platform/dos/module.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_driver_class.h"

#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

HWND helpInstance = 0;

MRESULT demoProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == HM_QUERY_KEYS_HELP)
        return MRFROMSHORT(1001);
    if (msg == WM_COMMAND && SHORT1FROMMP(mp1) != 67 && SHORT1FROMMP(mp1) != DID_CANCEL)
        return nullptr;
    return WinDefDlgProc(window, msg, mp1, mp2);
}

struct Options {
    std::string view = "1000";
    std::string search;
    int quitAfter = -1;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--search" && i + 1 < argc)
            options.search = argv[++i];
        else if (argument == "--quit-after" && i + 1 < argc)
            options.quitAfter = std::atoi(argv[++i]);
        else
            options.view = argument;
    }
    return options;
}

void openHelp(const Options& options) {
    if (options.view == "index")
        WinSendMsg(helpInstance, HM_HELP_INDEX, nullptr, nullptr);
    else if (options.view == "contents")
        WinSendMsg(helpInstance, HM_HELP_CONTENTS, nullptr, nullptr);
    else if (options.view == "keys")
        WinSendMsg(helpInstance, HM_KEYS_HELP, nullptr, nullptr);
    else
        WinSendMsg(helpInstance, HM_DISPLAY_HELP,
                   MPFROMSHORT(USHORT(std::atoi(options.view.c_str()))), MPFROMLONG(HM_RESOURCEID));
    if (HelpViewer* viewer = runningQtDriver()->helpViewerOf(helpInstance);
        viewer && !options.search.empty())
        viewer->search(QString::fromStdString(options.search));
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!startQtDriver(argc, argv, error)) {
        std::fprintf(stderr, "tarvo-help-demo: %s\n", error.c_str());
        return 1;
    }
    const Options options = parse(argc, argv);
    const std::string bin = TARVO_BIN_DIR;
    HMODULE english = 0;
    if (DosLoadModule(nullptr, 0, (bin + "/english.dll").c_str(), &english) != NO_ERROR) {
        std::fprintf(stderr, "tarvo-help-demo: cannot load english.dll\n");
        stopQtDriver();
        return 1;
    }
    WinInitialize(0);
    const std::string library = bin + "/english.hlp";
    HELPINIT init = helpInitFor(library.c_str(), helpTableFromId(1000), english, "Tarvo 2.52");
    helpInstance = WinCreateHelpInstance(1, &init);
    HWND main = WinLoadDlg(HWND_DESKTOP, 0, demoProc, english, 1, nullptr);
    if (helpInstance == 0 || main == 0) {
        std::fprintf(stderr, "tarvo-help-demo: no help (code %lu) or no main window\n",
                     (unsigned long)init.ulReturnCode);
        return 1;
    }
    WinSetAccelTable(1, WinLoadAccelTable(1, english, 1), main);
    WinAssociateHelpInstance(helpInstance, main);
    QTimer::singleShot(0, [&] { runningQtDriver()->post(main, [&] { openHelp(options); }); });
    if (options.quitAfter >= 0)
        QTimer::singleShot(options.quitAfter, [&] {
            runningQtDriver()->post(main, [&] { WinDismissDlg(main, DID_CANCEL); });
        });
    WinProcessDlg(main);
    WinDestroyHelpInstance(helpInstance);
    WinTerminate(0);
    DosFreeModule(english);
    stopQtDriver();
    return 0;
}
