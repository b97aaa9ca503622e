// The chooser's drive list: every drive by its mount point, the one shown selected.
#include "app/show_error.h"
#include "base/globals.h"
#include "dialogs/directory_dialog.h"
#include "dialogs/drive_errors.h"
#include "platform/dos/drives.h"
#include "platform/pm/pmwin.h"

#include <algorithm>
#include <cstring>

// Builds the list from the drive table, all of its drives, and selects the current drive.
// Returns the current drive (UnknownDrive when no drive holds the current directory).
ULONG DirectoryDialog::fillDriveList() {
    HWND list = controlWindow(IdDriveList);
    WinSendMsg(list, LM_DELETEALL, 0, 0);
    ULONG number = 0;
    DosQueryCurrentDisk(&number, &drives); // a table that cannot be read gives no drives
    currentDrive = number == 0 ? UnknownDrive : number - 1;
    for (ULONG drive = 0; drive < drives.size(); ++drive) {
        MRESULT index = WinSendMsg(list, LM_INSERTITEM, MPFROMLONG(ULONG(LIT_SORTASCENDING)),
                                   MPFROMP(drives[drive].c_str()));
        WinSendMsg(list, LM_SETITEMHANDLE, MPFROMLONG(LONGFROMMR(index)), MPFROMLONG(drive));
    }
    selectDrive(currentDrive);
    return currentDrive;
}

// Shows the current directory of the drive. A drive that cannot be read is told with the
// error box of its return code; false then, and when the list has no entry of the drive.
bool DirectoryDialog::changeDrive(ULONG drive) {
    if (drive == UnknownDrive)
        return false;
    char directory[PathBufferSize];
    ULONG size = std::min<ULONG>(sizeof directory, pathCapacity);
    APIRET rc = DosQueryCurrentDir(drive + 1, directory, &size);
    if (rc != NO_ERROR) {
        showError(DriveErrorCaption, "%s", driveErrorText(rc).c_str());
        return false;
    }
    if (!selectDrive(drive))
        return false;
    currentDrive = drive;
    std::memcpy(currentPath, directory, std::strlen(directory) + 1); // fits: size was the limit
    listDirectories();
    return true;
}

// Selects the entry of the drive (and closes the list) as the dialog's own choice, which the
// selection notice then passes over. False when the list has no entry of it.
bool DirectoryDialog::selectDrive(ULONG drive) {
    LONG entry = driveEntry(drive);
    if (entry == LIT_NONE)
        return false;
    HWND list = controlWindow(IdDriveList);
    const bool ignoring = ignoreDriveSelect;
    ignoreDriveSelect = true;
    WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(ULONG(entry)), MPFROMLONG(TRUE));
    WinSendMsg(list, CBM_SHOWLIST, MPFROMLONG(FALSE), 0);
    ignoreDriveSelect = ignoring;
    return true;
}

// The index of the entry whose item handle is the drive, or LIT_NONE.
LONG DirectoryDialog::driveEntry(ULONG drive) const {
    if (drive == UnknownDrive)
        return LIT_NONE;
    HWND list = controlWindow(IdDriveList);
    LONG count = LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)));
    for (LONG entry = 0; entry < count; ++entry) {
        if (LONGFROMMR(WinSendMsg(list, LM_QUERYITEMHANDLE, MPFROMLONG(ULONG(entry)), 0)) == drive)
            return entry;
    }
    return LIT_NONE;
}
