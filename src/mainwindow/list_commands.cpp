// The commands over the whole list: export it, rename every file, apply the tag fields to
// every file, remove every tag, tag every file from its name or from its ID3v2 tag. The work is the
// batch room's; these give it the window.
#include "batch/list_export_dialog.h"
#include "batch/whole_list.h"
#include "batch/write_list.h"
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/tag_fields.h"

void exportList(Application& app) {
    if (app.fileCount == 0)
        return;
    if (ListExportDialog(app.listExport) != 0)
        writeList(app.listExport);
}

void renameListedFiles(Application& app) {
    renameAll(app.listExport);
}

void applyTagToListedFiles(Application& app) {
    if (substitutesAccepted(app))
        applyTagToAll(app.listExport);
}

void removeListedTags(Application& app) {
    removeAllTags(app.listExport);
}

void tagListedFromNames(Application& app) {
    tagAllFromNames(app.listExport);
}

void copyListedFromId3v2(Application& app) {
    copyAllFromId3v2(app.listExport);
}

void undoLastCommand(Application& app) {
    undoLastEntry(app.listExport);
    followJournal(app);
}
