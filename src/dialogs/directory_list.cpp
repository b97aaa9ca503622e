// The chooser's directory list: the subdirectories of the current path, and the steps into
// one of them and up to the directory above.
#include "base/globals.h"
#include "dialogs/directory_dialog.h"
#include "platform/dos/find.h"
#include "platform/dos/mount_table.h"
#include "platform/pm/pmwin.h"

#include <cstring>

namespace {

bool endsWithSeparator(const char* path) {
    const std::size_t length = std::strlen(path);
    return length != 0 && path[length - 1] == '/';
}

// Whether a directory found in path is listed: never ".", and ".." everywhere but the root.
bool isListed(const char* name, const char* path) {
    if (std::strcmp(name, ".") == 0)
        return false;
    return std::strcmp(name, "..") != 0 || std::strcmp(path, "/") != 0;
}

} // namespace

// Lists the directories of currentPath that are not hidden, sorted, selects the drive that
// holds it (the longest mount point above it) and shows it.
void DirectoryDialog::listDirectories() {
    HWND list = controlWindow(IdDirectoryList);
    WinSendMsg(list, LM_DELETEALL, 0, 0);
    const std::string pattern =
        std::string(currentPath) + (endsWithSeparator(currentPath) ? "*" : "/*");
    HDIR search = HDIR_CREATE;
    FILEFINDBUF3 found = {};
    ULONG count = 1;
    APIRET rc = DosFindFirst(pattern.c_str(), &search, MUST_HAVE_DIRECTORY | FILE_DIRECTORY, &found,
                             sizeof found, &count, FIL_STANDARD);
    const bool searching = rc == NO_ERROR;
    while (rc == NO_ERROR) {
        if (isListed(found.achName, currentPath))
            WinSendMsg(list, LM_INSERTITEM, MPFROMLONG(ULONG(LIT_SORTASCENDING)),
                       MPFROMP(found.achName));
        count = 1;
        rc = DosFindNext(search, &found, sizeof found, &count);
    }
    if (searching)
        DosFindClose(search);
    const std::size_t drive = driveHolding(drives, currentPath);
    selectDrive(drive == NoDrive ? UnknownDrive : ULONG(drive));
    WinSetWindowText(controlWindow(IdCurrentPath), currentPath);
}

// Steps into the selected directory. A path that would not fit the buffer is refused with a
// beep and the path stays.
void DirectoryDialog::enterSelected() {
    HWND list = controlWindow(IdDirectoryList);
    LONG index =
        LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(ULONG(LIT_FIRST)), 0)));
    if (index == LIT_NONE)
        return;
    char name[PathBufferSize] = "";
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(index, sizeof name), MPFROMP(name));
    const std::size_t length = std::strlen(currentPath);
    const std::size_t separator = endsWithSeparator(currentPath) ? 0 : 1;
    if (length + separator + std::strlen(name) + 1 > pathCapacity) {
        refuse();
        return;
    }
    if (separator != 0)
        std::strcat(currentPath, "/");
    std::strcat(currentPath, name);
    refreshDirectoryList();
}

// Steps up to the directory above; the root keeps its separator ("/music" becomes "/").
void DirectoryDialog::goUp() {
    if (char* last = std::strrchr(currentPath, '/'); last != nullptr)
        last[last == currentPath ? 1 : 0] = '\0';
    refreshDirectoryList();
}

// Lists the new path without painting the list in between, then gives the list the focus with
// its first entry selected.
void DirectoryDialog::refreshDirectoryList() {
    HWND list = controlWindow(IdDirectoryList);
    WinEnableWindowUpdate(list, FALSE);
    listDirectories();
    WinSetFocus(HWND_DESKTOP, list);
    WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(0), MPFROMLONG(TRUE));
    WinShowWindow(list, TRUE);
}
