/*
 * Loads the dialog, fills its title, summary and list, then runs it modally and destroys it before
 * returning.
 */
#include "batch/result_dialog.h"

#include "base/globals.h"
#include "platform/pm/pmwin.h"

using namespace result_dialog;

void showRunResult(HWND owner, const std::string& caption, const std::string& summary,
                   const std::vector<std::string>& lines) {
    HWND dialog =
        WinLoadDlg(HWND_DESKTOP, owner, WinDefDlgProc, languageModuleHandle, DialogId, nullptr);
    if (dialog == 0)
        return;
    WinSetWindowText(dialog, caption.c_str());
    WinSetDlgItemText(dialog, IdSummary, summary.c_str());
    // These point into the strings of lines, which the caller keeps alive throughout the call.
    std::vector<PSZ> texts;
    texts.reserve(lines.size());
    for (const std::string& line : lines)
        texts.push_back(const_cast<PSZ>(line.c_str()));
    LISTINSERT insert = {LIT_END, ULONG(texts.size()), 0, nullptr};
    if (!texts.empty())
        WinSendDlgItemMsg(dialog, IdLines, LM_INSERTMULTITEMS, MPFROMP(&insert),
                          MPFROMP(texts.data()));
    WinProcessDlg(dialog);
    // WinProcessDlg returns once the dialog is dismissed but leaves its window in existence.
    WinDestroyWindow(dialog);
}
