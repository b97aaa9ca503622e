// Ids of the application's settings, with the profile section and key each is stored under,
// and the lengths of the byte blocks. There is no setting 5.
#pragma once

#include "platform/os2types.h"

constexpr USHORT SettingWorkDirectory = 1;        // Directories/Work, string
constexpr USHORT SettingFilenameToTitle = 2;      // Extras/FilenameToTitle, flag
constexpr USHORT SettingGenresFile = 3;           // Extras/Genresfile, string
constexpr USHORT SettingLanguage = 4;             // Extras/Language, string
constexpr USHORT SettingNoInvalidMp3Warning = 6;  // Extras/NoInvalidMP3Warning, flag
constexpr USHORT SettingOnlyReadonly = 7;         // Extras/OnlyReadonly, flag
constexpr USHORT SettingPlayerCommand = 8;        // Extras/Playercommand, string
constexpr USHORT SettingShowButtons = 9;          // Extras/ShowButtons, flag
constexpr USHORT SettingShowFileinfo = 10;        // Extras/ShowFileinfo, flag
constexpr USHORT SettingKeepInfo = 11;            // Keep/Info, block of KeepInfoLength
constexpr USHORT SettingKeepAdjustTrack = 12;     // Keep/AdjustTrack, flag
constexpr USHORT SettingKeepOnlyIfMissing = 13;   // Keep/OnlyIfMissing, flag
constexpr USHORT SettingKeepTagInfo = 14;         // Keep/TagInfo, flag
constexpr USHORT SettingListAutoSize = 15;        // List/AutoSize, flag
constexpr USHORT SettingListInclude = 16;         // List/Include, block of ListIncludeLength
constexpr USHORT SettingListFile = 17;            // List/File, string
constexpr USHORT SettingListOnlyTagged = 18;      // List/OnlyTagged, flag
constexpr USHORT SettingNotifyList = 19;          // Notify/List, flag
constexpr USHORT SettingNotifyLoad = 20;          // Notify/Load, flag
constexpr USHORT SettingNotifyRemove = 21;        // Notify/Remove, flag
constexpr USHORT SettingNotifyRename = 22;        // Notify/Rename, flag
constexpr USHORT SettingNotifySave = 23;          // Notify/Save, flag
constexpr USHORT SettingNotifyStyle = 24;         // Notify/Style, integer 0, 1 or 2
constexpr USHORT SettingBackgroundColor = 25;     // Window/BackgroundColor, block of 4
constexpr USHORT SettingFontNameSize = 26;        // Window/FontNameSize, string
constexpr USHORT SettingWindowSwp = 27;           // Window/SWP, block of 36 (an SWP)
constexpr USHORT SettingWindowUs = 28;            // Window/US, block of 14 (seven words)
constexpr USHORT SettingRenameTemplate = 29;      // Rename/Template, string
constexpr USHORT SettingRenameLimitLength = 30;   // Rename/LimitLength, flag
constexpr USHORT SettingRenameLength = 31;        // Rename/Length, integer
constexpr USHORT SettingRenameReplaceSpaces = 32; // Rename/ReplaceSpaces, flag
constexpr USHORT SettingCustomFileDialog = 33;    // Extras/CustomFileDialog, flag
constexpr USHORT SettingLanguageHelp = 34;        // Extras/LanguageHelp, string
constexpr USHORT SettingShowToolbar = 35;         // Extras/ShowToolbar, flag
constexpr USHORT SettingTagCodepage = 36;         // Extras/TagCodepage, string (a code page name)
constexpr USHORT SettingTagId3v2Files = 37;       // Extras/TagId3v2Files, flag
constexpr USHORT SettingJobs = 38;                // Extras/Jobs, integer 1 to MaxJobs (files
                                                  // the window reads at once; others: nearest)
constexpr USHORT SettingJournal = 39;             // Extras/Journal, flag (the undo journal kept)
constexpr USHORT SettingRenamePattern = 40;       // Rename/Pattern, string (Tag from file name)

// Lengths of the byte blocks as they are stored; a stored block of another length is not used.
constexpr ULONG KeepInfoLength = 24;    // six 32-bit flags: title artist album year genre comment
constexpr ULONG ListIncludeLength = 15; // thirteen columns, header lines, footer lines
constexpr ULONG BackgroundColorLength = 4; // 0x00RRGGBB, little-endian
constexpr ULONG WindowSwpLength = 36;      // sizeof(SWP)
constexpr ULONG WindowUsLength = 14;       // seven 16-bit words

// Notify/Style values.
constexpr LONG NotifyStyleMessageBox = 0;
constexpr LONG NotifyStyleTimedNotice = 1;
constexpr LONG NotifyStyleBeeps = 2;

// The "Profile"/"Version" stamp the application writes and expects.
constexpr ULONG ExpectedProfileVersion = 6;
