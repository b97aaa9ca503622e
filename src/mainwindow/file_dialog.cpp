// Adding files chosen in the standard file dialog.
#include "app/file_dialog.h"

#include "base/globals.h"
#include "base/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/audio_reports.h"
#include "mainwindow/file_batch.h"
#include "mainwindow/file_list.h"
#include "mainwindow/string_ids.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string initialSpec(const char* workDirectory) {
    std::string spec = workDirectory;
    if (spec.empty() || spec.back() != '/')
        spec += '/';
    return spec + "*.mp3";
}

// The directory part of a chosen file, without its last separator ("/" for the root).
std::string directoryOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        return "";
    if (slash == path)
        return "/";
    return std::string(path, std::size_t(slash - path));
}

// Keeps a chosen file for the list when it is a regular file (following links); anything else
// gets the box of string 104, as a path given on the command line does.
void addChosenFile(const char* path, FileBatch& batch) {
    struct stat status;
    int error = stat(path, &status) == 0 ? 0 : errno;
    if (error == 0 && S_ISREG(status.st_mode))
        batch.add(path);
    else
        reportNotFileOrDirectory(path, error);
}

} // namespace

ULONG addFilesFromDialog(Application& app) {
    static PCSZ typeList[] = {"MP3", "MP3 audio stream", nullptr};
    FILEDLG dialog = {};
    dialog.cbSize = sizeof dialog;
    dialog.fl = FDS_CENTER | FDS_OPEN_DIALOG | FDS_MULTIPLESEL;
    dialog.pszTitle = const_cast<PSZ>(ResourceString(mw::StrAddFilesTitle).text);
    dialog.papszITypeList = typeList;
    std::string spec = initialSpec(app.settings->getString(SettingWorkDirectory));
    std::strncpy(dialog.szFullFile, spec.c_str(), sizeof dialog.szFullFile - 1);
    HWND shown =
        runFileDialog(app.mainWindow, dialog, app.settings->getFlag(SettingCustomFileDialog) != 0);
    if (shown == 0 || dialog.lReturn != LONG(DID_OK))
        return 0;
    if ((dialog.ulFQFCount == 0 || dialog.papszFQFilename == nullptr) &&
        dialog.szFullFile[0] == '\0')
        return 0;
    if (access(dialog.szFullFile, R_OK) != 0) {
        WinFreeFileDlgList(dialog.papszFQFilename);
        return 0;
    }
    PathsNotListed notListed;
    FileBatch batch(notListed);
    if (dialog.ulFQFCount != 0 && dialog.papszFQFilename != nullptr) {
        for (ULONG i = 0; i < dialog.ulFQFCount; ++i)
            addChosenFile(dialog.papszFQFilename[i], batch);
    } else {
        addChosenFile(dialog.szFullFile, batch);
    }
    WinFreeFileDlgList(dialog.papszFQFilename);
    batch.insertInto(app);
    reportNotListed(notListed);
    selectFirstOrShow(app);
    app.settings->setWorkDirectory(directoryOf(dialog.szFullFile).c_str());
    return 1;
}
