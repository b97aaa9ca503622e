// Ids of the settings notebook in the language module: its dialog and pages, their controls,
// its accelerator table and the tab texts.
#pragma once

#include "platform/os2types.h"

namespace nb {

// Dialog templates and the accelerator table of the notebook dialog and each page.
constexpr ULONG NotebookDialogId = 4;
constexpr ULONG NotifyPageId = 41;
constexpr ULONG KeepPageId = 42;
constexpr ULONG ExtrasPageId = 43;
constexpr ULONG LanguagePageId = 44;
constexpr ULONG NotebookKeys = 1001;

// The tab texts of the four pages, in page order.
constexpr ULONG StrFirstTab = 97;
constexpr int PageCount = 4;

// Controls of the notebook dialog; Cancel is DID_CANCEL.
constexpr USHORT IdNotebook = 89;
constexpr USHORT IdOk = 43;
constexpr USHORT IdUndo = 108;
constexpr USHORT IdHelp = 29;

// Notify page: the check boxes of settings 20, 23, 22, 21, 19 and the radio buttons of the
// style (setting 24), 0, 1 and 2 in that order.
constexpr USHORT IdNotifyLoad = 58;
constexpr USHORT IdNotifySave = 59;
constexpr USHORT IdNotifyRename = 60;
constexpr USHORT IdNotifyRemove = 61;
constexpr USHORT IdNotifyList = 62;
constexpr USHORT IdStyleMessageBox = 100;
constexpr USHORT IdStyleTimedNotice = 101;
constexpr USHORT IdStyleBeeps = 102;

// Keep page: check boxes 90 to 95 are elements 0 to 5 of setting 11; 96 is their frame;
// 97, 98 and 99 are settings 12, 13 and 14. While 99 is off, 90 to 98 are disabled.
constexpr USHORT IdKeepTitle = 90;
constexpr USHORT IdKeepFrame = 96;
constexpr USHORT IdKeepAdjustTrack = 97;
constexpr USHORT IdKeepOnlyIfMissing = 98;
constexpr USHORT IdKeepTagInfo = 99;

// Extras page.
constexpr USHORT IdFilenameToTitle = 85;
constexpr USHORT IdCustomFileDialog = 119;
constexpr USHORT IdNoInvalidMp3Warning = 107;
constexpr USHORT IdOnlyReadonly = 109;
constexpr USHORT IdTagId3v2Files = 110;
constexpr USHORT IdJournal = 111;
constexpr USHORT IdGenresFile = 84;
constexpr USHORT IdPlayerCommand = 64;
// The tag character set (setting 36): one entry for each code page, in the order of
// codePages(), each named by string StrFirstCodePage plus its place.
constexpr USHORT IdTagCodePage = 86;
constexpr ULONG StrFirstCodePage = 160;

// Language page: the module list, the help file list, and the note that a choice takes
// effect at the next start (disabled in start mode, where it takes effect at once).
constexpr USHORT IdLanguageList = 104;
constexpr USHORT IdHelpList = 120;
constexpr USHORT IdNextStartNote = 106;

} // namespace nb
