// The Undo item of the Edit menu, following the undo journal.
#include "base/resource_string.h"
#include "batch/window_journal.h"
#include "journal/journal_location.h"
#include "journal/journal_reader.h"
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/window_helpers.h"
#include "platform/pm/pmwin.h"

namespace {

constexpr ULONG StrUndoItem = 300;      // "Undo NAME", with the key
constexpr ULONG StrNothingToUndo = 301; // "Undo", with the key

// The text and the enabled state change together; enableCommandItem makes the toolbar button
// follow the menu item.
void setUndoItem(HWND window, const std::string& text, bool enable) {
    WinSendMsg(WinWindowFromID(window, FID_MENU), MM_SETITEMTEXT, MPFROMSHORT(mw::CmdUndo),
               MPFROMP(text.c_str()));
    enableCommandItem(window, mw::CmdUndo, enable);
}

} // namespace

void followJournal(Application& app) {
    if (app.mainWindow == 0)
        return;
    const std::string path = journalPath();
    const FileIdentity now = fileIdentityAt(path.c_str());
    // updateCommands comes here each time it runs, so an unchanged journal costs only the identity
    // lookup. journalFollowed lets the first call through even if now equals the initial
    // journalSeen.
    if (app.journalFollowed && now == app.journalSeen)
        return;
    // The identity was taken before the journal is read, so a change made during the read shows as
    // a difference at the next call.
    app.journalSeen = now;
    app.journalFollowed = true;
    const JournalContents journal = readJournal(path);
    const JournalEntry* last = lastUndoable(journal.entries);
    if (last == nullptr) {
        setUndoItem(app.mainWindow, ResourceString(StrNothingToUndo).text, false);
        return;
    }
    setUndoItem(app.mainWindow,
                formatResource(StrUndoItem, journalCommandText(last->head).c_str(), ""), true);
}
