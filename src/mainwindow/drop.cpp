#include "mainwindow/drop.h"

#include "app/show_error.h"
#include "base/globals.h"
#include "base/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/file_list.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/string_ids.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cerrno>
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

// Adds the object's directory and name joined (the directory ends with "/"). A path longer
// than a listed path may be is refused with the box of a path that cannot be listed, rather
// than cut into the name of another file.
ULONG addFileObject(Application& app, PDRAGITEM item) {
    const std::string path = stringOf(item->hstrContainerName) + stringOf(item->hstrSourceName);
    if (path.size() > std::size_t(MaxPathLength)) {
        showError(ResourceString(mw::StrErrorCaption).text,
                  ResourceString(mw::StrNotFileOrDirectory).text, path.c_str(), ENAMETOOLONG);
        return 0;
    }
    return addPath(app, path.c_str());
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
    ULONG added = 0;
    USHORT indicator = DOR_DROP;
    for (ULONG i = 0; i < info->cditem; ++i) {
        PDRAGITEM item = DrgQueryDragitemPtr(info, i);
        if (!isFileObject(item)) {
            indicator = DOR_NEVERDROP;
            continue;
        }
        indicator = DOR_DROP;
        added += addFileObject(app, item);
    }
    selectFirstOrShow(app);
    if (app.settings->getFlag(SettingNotifyLoad))
        notifyLoaded(added);
    WinSetWindowText(app.mainWindow, mw::WindowTitle); // a directory scan showed its progress
    return reply(info, indicator, DO_UNKNOWN);
}
