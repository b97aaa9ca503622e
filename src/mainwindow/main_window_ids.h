// Ids of the main dialog's controls, commands, strings and private messages.
// Push buttons carry the id of the command they send.
#pragma once

#include "base/globals.h"
#include "platform/os2types.h"

namespace mw {

// Dialog template, menu, pointer and accelerator table of the main window.
constexpr ULONG MainDialogId = 1;

// Commands (menu items, accelerators and push buttons).
constexpr USHORT CmdAddFiles = 2;
constexpr USHORT CmdSaveTag = 3;
constexpr USHORT CmdRemoveTag = 4;
constexpr USHORT CmdAbout = 5;
constexpr USHORT CmdApplyTagToAll = 26;
constexpr USHORT CmdRemoveAllTags = 27;
constexpr USHORT CmdSettings = 28;
constexpr USHORT CmdNextFile = 30;
constexpr USHORT CmdPreviousFile = 31;
constexpr USHORT CmdExportList = 33;
constexpr USHORT CmdCopyFromId3v2 = 34;
constexpr USHORT CmdUndo = 36;
constexpr USHORT CmdTagFromName = 37;      // Tag menu: the shown file's fields from its name
constexpr USHORT CmdTagAllFromNames = 38;  // All files: every listed file's tag from its name
constexpr USHORT CmdCopyAllFromId3v2 = 39; // All files: every file's ID3v2 texts into ID3v1
constexpr USHORT CmdRemoveEntry = 49;
constexpr USHORT CmdChooseDirectory = 51;
constexpr USHORT CmdClearList = 52;
constexpr USHORT CmdRenameAll = 57;
constexpr USHORT CmdStartPlayer = 65;
constexpr USHORT CmdToggleButtons = 66;
constexpr USHORT CmdClose = 67;
constexpr USHORT CmdToggleFileInfo = 68;
constexpr USHORT CmdToggleToolbar = 77;
constexpr USHORT CmdHelp = 123;
constexpr USHORT CmdHelpIndex = 554;
constexpr USHORT CmdHelpContents = 555;
constexpr USHORT CmdKeysHelp = 556;
// The tag character sets of the View submenu: this command plus the code page's place in
// codePages() (codepage/code_pages.h), for each page that has an item.
constexpr USHORT CmdTagCodePageFirst = 130;
// Menu items that only follow the presence of a current file, and the help menu item.
constexpr USHORT MenuFileItem1 = 116;
constexpr USHORT MenuFileItem2 = 117;
constexpr USHORT MenuFileItem3 = 118;
constexpr USHORT MenuHelpItem = 547;
// The Edit submenu, which holds Undo (available with no file listed too).
constexpr USHORT MenuEditItem = 119;

// Controls.
constexpr USHORT IdSampleRate = 6;
constexpr USHORT IdBitRate = 7;
constexpr USHORT IdPlayingTime = 8;
constexpr USHORT IdChannelMode = 9;
constexpr USHORT IdEmphasis = 10;
constexpr USHORT IdTitle = 11;
constexpr USHORT IdArtist = 12;
constexpr USHORT IdAlbum = 13;
constexpr USHORT IdComment = 14;
constexpr USHORT IdYear = 15;
constexpr USHORT IdGenre = 16;
constexpr USHORT IdPrivateBit = 17;
constexpr USHORT IdCrc = 18;
constexpr USHORT IdCopyright = 19;
constexpr USHORT IdPadding = 20;
constexpr USHORT IdOriginal = 21;
constexpr USHORT IdVersion = 22;
constexpr USHORT IdLayer = 23;
constexpr USHORT IdFileList = 24;
constexpr USHORT IdFileCount = 25;
constexpr USHORT IdHelpButton = 29;
constexpr USHORT IdTagState = 32;
constexpr USHORT IdTrack = 54;
constexpr USHORT IdPanelFrame = 69;
// Captions of the stream panel's texts.
constexpr USHORT IdVersionCaption = 70;
constexpr USHORT IdLayerCaption = 71;
constexpr USHORT IdSampleRateCaption = 72;
constexpr USHORT IdBitRateCaption = 73;
constexpr USHORT IdChannelModeCaption = 74;
constexpr USHORT IdEmphasisCaption = 75;
constexpr USHORT IdPlayingTimeCaption = 76;
// The toolbar; its buttons inside it carry the ids of their commands.
constexpr USHORT IdToolbar = 90;
// The line of the ID3v2 texts under the tag state, while setting 37 is on.
constexpr USHORT IdId3v2Texts = 35;

// The highest track number the spin button and the track counter take.
constexpr ULONG HighestTrack = 255;

// Private message: load the start path into the file list.
constexpr ULONG loadFileMessage = 5098;
// The timer that watches the first moments of a started player (WM_TIMER to the main window).
constexpr ULONG PlayerWatchTimer = 65;

// Title of the main window whenever no long operation runs.
constexpr const char* WindowTitle = ProgramTitle;

// Gap between the button column or the stream panel and their neighbours, in pixels.
constexpr LONG LayoutGap = 12;

} // namespace mw
