// Ids of the strings of the language module's string table that the program's code names.
// The texts are the module's; the placeholders each one is formatted with are noted.
#pragma once

#include "platform/os2types.h"

// Error boxes.
constexpr ULONG StrErrorCaption = 9;         // caption of an error about a path
constexpr ULONG StrNotFileOrDirectory = 104; // %s path, %d error number
constexpr ULONG StrFileErrorCaption = 35;    // caption of an error about a listed file
constexpr ULONG StrCannotOpenFile = 36;      // %s path, %d error number

// Main window title while a directory tree is scanned: %s the directory.
constexpr ULONG StrScanningProgress = 14;

// The first entry of the genre combo box: no genre.
constexpr ULONG StrNoGenre = 40;
// Title of the add-files dialog.
constexpr ULONG StrAddFilesTitle = 41;

// Tag state text of the main window.
constexpr ULONG StrTagStateNoFile = 42;
constexpr ULONG StrTagStateLocked = 43;    // %s tag version
constexpr ULONG StrTagStateTagged = 44;    // %s tag version
constexpr ULONG StrTagStateReadOnly = 45;  // no tag, read-only file
constexpr ULONG StrTagStateUntagged = 46;  // no tag
constexpr ULONG StrTagStateVersion2 = 121; // %s version of the ID3 version 2 tag

// File count text of the main window.
constexpr ULONG StrNoFiles = 47;
constexpr ULONG StrOneFile = 48;
constexpr ULONG StrFileCount = 49; // %u count

// The notice after files were loaded.
constexpr ULONG StrFilesAddedCaption = 50;
constexpr ULONG StrFilesAdded = 51;   // %u count, 2 or more
constexpr ULONG StrOneFileAdded = 52; // %u count, 1
constexpr ULONG StrNothingAddedCaption = 53;
constexpr ULONG StrNothingAdded = 54;

// The box of a profile that could not be used: caption, and the texts with %s the profile.
constexpr ULONG StrProfileCaption = 55;
constexpr ULONG StrProfileOtherVersion = 56;
constexpr ULONG StrProfileCannotOpen = 57;

// Frame of the stream information panel.
constexpr ULONG StrPanelNoFile = 105;
constexpr ULONG StrPanelStream = 106;
constexpr ULONG StrPanelNoHeader = 107;
