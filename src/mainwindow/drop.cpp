#include "mainwindow/drop.h"

#include "mainwindow/application.h"
#include "mainwindow/file_batch.h"
#include "mainwindow/file_list.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/tag_edits.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <string>

namespace {

bool isFileObject(PDRAGITEM item) {
    return DrgVerifyRMF(item, DRM_OS2FILE, nullptr) != FALSE;
}

std::string stringOf(HSTR string) {
    std::string text(DrgQueryStrNameLen(string), '\0');
    text.resize(DrgQueryStrName(string, ULONG(text.size() + 1), text.data()));
    return text;
}

MRESULT reply(PDRAGINFO info, USHORT indicator, USHORT operation) {
    DrgFreeDraginfo(info);
    return MRFROM2SHORT(indicator, operation);
}

} // namespace

MRESULT dragOver(PDRAGINFO info) {
    if (!DrgAccessDraginfo(info))
        return MRFROM2SHORT(DOR_NEVERDROP, DO_UNKNOWN);
    const USHORT operation = info->usOperation;
    if (operation == DO_COPY || operation == DO_MOVE || operation == DO_UNKNOWN)
        return reply(info, DOR_NODROPOP, 0);
    // The last object decides; a drag without objects may drop.
    USHORT indicator = DOR_DROP;
    if (info->cditem != 0)
        indicator =
            isFileObject(DrgQueryDragitemPtr(info, info->cditem - 1)) ? DOR_DROP : DOR_NEVERDROP;
    return reply(info, indicator, DO_UNKNOWN);
}

MRESULT dropOn(Application& app, PDRAGINFO info) {
    if (!DrgAccessDraginfo(info))
        return MRFROM2SHORT(DOR_NEVERDROP, DO_UNKNOWN);
    USHORT indicator = DOR_DROP;
    // The paths too long for an entry are told once for the whole drop, never cut; what the
    // objects name goes into the list in one batch.
    PathsNotListed notListed;
    FileBatch batch(notListed);
    for (ULONG i = 0; i < info->cditem; ++i) {
        PDRAGITEM item = DrgQueryDragitemPtr(info, i);
        if (!isFileObject(item)) {
            indicator = DOR_NEVERDROP;
            continue;
        }
        indicator = DOR_DROP;
        // The directory ends with "/".
        const std::string path = stringOf(item->hstrContainerName) + stringOf(item->hstrSourceName);
        gatherPath(app, path.c_str(), batch);
    }
    ULONG added = batch.insertInto(app);
    reportNotListed(notListed);
    selectFirstOrShow(app);
    if (app.settings->getFlag(SettingNotifyLoad))
        notifyLoaded(added);
    showWindowTitle(app); // a directory scan showed its progress
    return reply(info, indicator, DO_UNKNOWN);
}
