#include "mainwindow/file_batch.h"

#include "base/globals.h"
#include "batch/text_columns.h"
#include "mainwindow/application.h"
#include "mainwindow/file_list.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/window_helpers.h"
#include "platform/pm/pmwin.h"

void FileBatch::add(std::string_view path) {
    if (path.empty())
        return;
    if (path.size() > std::size_t(MaxPathLength)) {
        notListed.add(std::string(path)); // a cut path names no file
        return;
    }
    // A path takes at most a column a byte: only one longer than the widest so far can be
    // wider.
    if (path.size() > widestColumns) {
        if (ULONG columns = textColumns(path); columns > widestColumns) {
            widest = starts.size();
            widestColumns = columns;
        }
    }
    starts.push_back(std::uint32_t(texts.size()));
    texts.append(path);
    texts.push_back('\0');
}

void FileBatch::leaveOut(const std::string& path) {
    notListed.add(path);
}

ULONG FileBatch::insertInto(Application& app) {
    if (app.mainWindow == 0 || starts.empty())
        return 0;
    std::vector<PSZ> pointers;
    pointers.reserve(starts.size());
    for (std::uint32_t start : starts)
        pointers.push_back(texts.data() + start);
    LISTINSERT insert = {LIT_SORTASCENDING, ULONG(pointers.size()), LIF_UNIQUE, nullptr};
    LONG added =
        LONG(LONGFROMMR(WinSendMsg(control(app.mainWindow, mw::IdFileList), LM_INSERTMULTITEMS,
                                   MPFROMP(&insert), MPFROMP(pointers.data()))));
    // A path left out because it is listed raised pathWidth when it came in (and renameAll
    // keeps pathWidth at the widest listed path): the widest of the batch is what adding the
    // paths one at a time gives.
    if (added > 0) {
        app.listExport.raisePathWidth(pointers[widest]);
        app.fileCount += ULONG(added);
    }
    texts = std::string();
    starts = std::vector<std::uint32_t>();
    widest = 0;
    widestColumns = 0;
    return added > 0 ? ULONG(added) : 0;
}
