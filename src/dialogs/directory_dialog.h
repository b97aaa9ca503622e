// The drive and directory chooser (dialog 1000 of the language module): the person walks the
// drives, the mounted file systems shown by their mount points, and their directories, and
// picks one. The chooser reads the current drive and directory of the process and never
// changes them.
#pragma once

#include "platform/os2types.h"

#include <string>
#include <vector>

// Dialog 1000 and its accelerator table, and its controls.
constexpr ULONG DirectoryDialogId = 1000;
constexpr USHORT IdDriveList = 1001;     // drop-down list of the drives; item handle: the index
constexpr USHORT IdDirectoryList = 1002; // the subdirectories of the current path
constexpr USHORT IdCurrentPath = 1003;   // the current path

// Private messages the dialog sends itself, without parameters.
constexpr ULONG UM_PARENTDIR = 4196; // WM_USER + 100: show the directory above
constexpr ULONG UM_ENTERDIR = 4197;  // WM_USER + 101: show the selected subdirectory

class DirectoryDialog {
public:
    // Runs the chooser modally, owned by owner (0: none). It opens in the start path (the
    // directory of a file it names; a relative path is taken from the current directory), or
    // with an empty or missing start path in the current directory of the current drive.
    // Returns 1 when the person confirmed with OK, else 0 (Cancel, closing the window, a
    // dialog 1000 that cannot be loaded, a chooser that runs already). buffer, of capacity
    // bytes, then holds the directory shown last; a path that would not fit is never shown.
    ULONG chooseDirectory(HWND owner, const char* start, char* buffer, ULONG capacity);

private:
    static constexpr ULONG UnknownDrive = 0xFFFFFFFF; // no drive (index) known

    static MRESULT dialogProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);
    MRESULT initialise(HWND window);
    void command(USHORT id);
    // True when it acted on the notice (Enter on a listed folder opens it and goes no further).
    bool controlNotice(USHORT id, USHORT code);
    void driveChosen();
    static void refuse(); // the beep of an unknown button or a path that would not fit

    // The drives (drive_list.cpp).
    ULONG fillDriveList();
    bool changeDrive(ULONG drive);
    bool selectDrive(ULONG drive);
    LONG driveEntry(ULONG drive) const;

    // The directories (directory_list.cpp).
    void listDirectories();
    void enterSelected();
    void goUp();
    void refreshDirectoryList();
    HWND controlWindow(USHORT id) const;

    HWND dialogWindow = 0;             // the running dialog
    ULONG pathCapacity = 0;            // bytes of the caller's buffer, while the dialog runs
    char* currentPath = nullptr;       // the caller's buffer: the path shown and listed
    ULONG currentDrive = UnknownDrive; // index of the drive last switched to successfully
    bool ignoreDriveSelect = false;    // the drive list's selection is the dialog's own
    ULONG dialogResult = 0;            // what the dialog ends with: 1 after OK, else 0
    std::vector<std::string> drives;   // the mount points of the drive list, by index
};
