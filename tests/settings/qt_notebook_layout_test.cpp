// The settings notebook of every language module on the Qt screen with the screen's own font,
// each page in turn on top: no text clipped, no control outside its page or the dialog, no
// two controls overlapping, the tabs within the notebook. The notebook runs as the program
// runs it, so the pages have the size the notebook gives them; the start notebook too.
#include "base/globals.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/window_class.h"
#include "qt/qt_test_support.h"
#include "settings/app_settings.h"
#include "settings/settings_notebook.h"
#include "support/qt_layout_check.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct NotebookCase {
    const char* module;
    LONG startMode;
    int pages; // the pages it shows
};

void PrintTo(const NotebookCase& c, std::ostream* out) {
    *out << c.module << (c.startMode ? " start notebook" : " notebook");
}

// What the look at each page found, by page.
std::vector<LayoutReport> seen;
QtDriver* screen = nullptr;
AppSettings* running = nullptr;

// Turns to each page, looks at the whole notebook, then cancels it.
void lookAtEveryPage() {
    HWND dialog = running->notebookWindow;
    HWND book = WinWindowFromID(dialog, 89);
    for (ULONG page = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
         page != 0 && page != BOOKERR_INVALID_PARAMETERS;
         page = LONGFROMMR(
             WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(page), MPFROM2SHORT(BKA_NEXT, 0)))) {
        WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(page), 0);
        screen->flush();
        seen.push_back(checkLayout(*screen, dialog));
    }
    WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), 0);
}

// A window of its own whose timer looks at the running notebook once.
MRESULT watcherProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_TIMER)
        return WinDefWindowProc(window, msg, mp1, mp2);
    WinStopTimer(anchorBlock, window, 1);
    if (running != nullptr && running->notebookWindow != 0)
        lookAtEveryPage();
    return 0;
}

class QtNotebookLayout : public QtDriverTest, public ::testing::WithParamInterface<NotebookCase> {};

TEST_P(QtNotebookLayout, EveryPageFitsItsNotebookOnTheScreen) {
    const NotebookCase& c = GetParam();
    TempDir dir;
    writeFile(dir.file("tarvo.ini"), std::string("[Extras]\nLanguage=\"") + c.module + "\"\n");
    std::snprintf(programDirectory, PathBufferSize, "%s/", TARVO_BIN_DIR);
    anchorBlock = WinInitialize(0);
    AppSettings settings(dir.file("tarvo.ini").c_str());
    ASSERT_TRUE(settings.languageModule().loaded());
    loadTabTexts();
    HWND watcher = WinCreateWindow(HWND_OBJECT, WC_STATIC, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 99,
                                   nullptr, nullptr);
    WinSubclassWindow(watcher, watcherProc);
    WinStartTimer(anchorBlock, watcher, 1, 200);
    seen.clear();
    screen = driver;
    running = &settings;
    settings.runNotebook(HWND_DESKTOP, c.startMode);
    running = nullptr;
    WinDestroyWindow(watcher);
    ASSERT_EQ(seen.size(), std::size_t(c.pages));
    for (std::size_t page = 0; page < seen.size(); ++page) {
        EXPECT_GT(seen[page].checked, 6)
            << "page " << page << ": " << seen[page].missing << " without a widget";
        for (const std::string& problem : seen[page].problems)
            ADD_FAILURE() << c.module << ".dll, page " << page << ": " << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modules, QtNotebookLayout,
    ::testing::Values(NotebookCase{"english", 0, 4}, NotebookCase{"deutsch", 0, 4},
                      NotebookCase{"english", 1, 1}, NotebookCase{"deutsch", 1, 1}),
    [](const ::testing::TestParamInfo<NotebookCase>& info) {
        return std::string(info.param.module) + (info.param.startMode ? "_start" : "_full");
    });

} // namespace
