// The chooser's run and its dialog procedure.
#include "dialogs/directory_dialog.h"

#include "base/globals.h"
#include "dialogs/start_directory.h"
#include "platform/dos/beep.h"
#include "platform/pm/pmwin.h"

#include <cstring>

namespace {

// The beep of a button the chooser does not know, and of a path that would not fit.
constexpr ULONG RefusalBeepFrequency = 1000;
constexpr ULONG RefusalBeepDuration = 10;

} // namespace

ULONG DirectoryDialog::chooseDirectory(HWND owner, const char* start, char* buffer,
                                       ULONG capacity) {
    if (currentPath != nullptr || buffer == nullptr || capacity < 2)
        return 0; // one chooser at a time; a buffer that holds no path but "/" is none
    const std::string directory = startDirectory(start, capacity);
    std::memcpy(buffer, directory.c_str(), directory.size() + 1);
    currentPath = buffer;
    pathCapacity = capacity;
    dialogResult = 0;
    ULONG result = 0;
    HWND dialog =
        WinLoadDlg(HWND_DESKTOP, owner, dialogProc, languageModuleHandle, DirectoryDialogId, this);
    if (dialog != 0) {
        HACCEL keys = WinLoadAccelTable(anchorBlock, languageModuleHandle, DirectoryDialogId);
        if (keys != 0)
            WinSetAccelTable(anchorBlock, keys, dialog);
        result = WinProcessDlg(dialog);
        WinDestroyWindow(dialog);
        if (keys != 0)
            WinDestroyAccelTable(keys);
    }
    dialogWindow = 0;
    currentPath = nullptr;
    pathCapacity = 0;
    return result == 1 ? 1 : 0; // a loop that could not run (DID_ERROR) chose nothing
}

MRESULT DirectoryDialog::dialogProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        auto* self = static_cast<DirectoryDialog*>(PVOIDFROMMP(mp2));
        WinSetWindowPtr(window, QWL_USER, self);
        return self->initialise(window);
    }
    auto* self = static_cast<DirectoryDialog*>(WinQueryWindowPtr(window, QWL_USER));
    if (self == nullptr)
        return WinDefDlgProc(window, msg, mp1, mp2);
    switch (msg) {
    case WM_COMMAND:
        self->command(SHORT1FROMMP(mp1));
        return 0;
    case WM_CLOSE:
        WinDismissDlg(window, self->dialogResult);
        return 0;
    case WM_CONTROL:
        return MRFROMLONG(self->controlNotice(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)) ? TRUE : FALSE);
    case UM_PARENTDIR:
        self->goUp();
        return 0;
    case UM_ENTERDIR:
        self->enterSelected();
        return 0;
    default:
        return WinDefDlgProc(window, msg, mp1, mp2);
    }
}

MRESULT DirectoryDialog::initialise(HWND window) {
    dialogWindow = window;
    ignoreDriveSelect = false;
    fillDriveList();
    listDirectories();
    return 0;
}

void DirectoryDialog::command(USHORT id) {
    if (id == DID_OK || id == DID_CANCEL) {
        dialogResult = id == DID_OK ? 1 : 0;
        WinSendMsg(dialogWindow, WM_CLOSE, 0, 0);
        return;
    }
    refuse();
}

bool DirectoryDialog::controlNotice(USHORT id, USHORT code) {
    // A selection in the drive list reports CBN_EFCHANGE (which has LN_SELECT's value) and
    // then CBN_LBSELECT; the second is taken, once per selection.
    if (id == IdDriveList && code == CBN_LBSELECT) {
        driveChosen();
        return true;
    }
    if (id != IdDirectoryList || code != LN_ENTER)
        return false;
    HWND list = controlWindow(IdDirectoryList);
    LONG index =
        LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(ULONG(LIT_FIRST)), 0)));
    // With no folder chosen, Enter is the default button's (OK).
    if (index == LIT_NONE)
        return false;
    char name[PathBufferSize] = "";
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(index, sizeof name), MPFROMP(name));
    WinSendMsg(dialogWindow, std::strcmp(name, "..") == 0 ? UM_PARENTDIR : UM_ENTERDIR, 0, 0);
    return true;
}

// The person chose a drive: its current directory is shown; when it cannot be read, the drive
// shown before; when that fails too, the drive list is built again.
void DirectoryDialog::driveChosen() {
    if (ignoreDriveSelect)
        return;
    ignoreDriveSelect = true;
    HWND list = controlWindow(IdDriveList);
    LONG index =
        LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(ULONG(LIT_FIRST)), 0)));
    ULONG drive =
        index == LIT_NONE
            ? UnknownDrive
            : ULONG(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMHANDLE, MPFROMLONG(ULONG(index)), 0)));
    if (!changeDrive(drive) && !changeDrive(currentDrive))
        fillDriveList();
    ignoreDriveSelect = false;
}

void DirectoryDialog::refuse() {
    DosBeep(RefusalBeepFrequency, RefusalBeepDuration);
}

HWND DirectoryDialog::controlWindow(USHORT id) const {
    return WinWindowFromID(dialogWindow, id);
}
