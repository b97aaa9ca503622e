// Ids of the language module's strings that the main window shows.
#pragma once

#include "platform/os2types.h"

namespace mw {

// The title while a directory tree is scanned.
constexpr ULONG StrScanning = 14; // directory

// The title of the add-files dialog.
constexpr ULONG StrAddFilesTitle = 41;

// A path that cannot be listed.
constexpr ULONG StrErrorCaption = 9;
constexpr ULONG StrNotFileOrDirectory = 104; // path, error number
constexpr ULONG StrPathsNotListed = 130;     // count, the first path

// The player could not be started, or none is set and there is no default application.
constexpr ULONG StrPlayerNotStarted = 101; // command line, the reason in words
constexpr ULONG StrNoPlayer = 150;
constexpr ULONG StrShellNotFound = 151;      // the reason of the shell's status 127
constexpr ULONG StrShellNotExecutable = 152; // the reason of the shell's status 126
constexpr ULONG StrPlayerWouldBeTarvo = 153; // no player set; the desktop opens MP3s with Tarvo

// What a load added to the list.
constexpr ULONG StrFilesAddedCaption = 50;
constexpr ULONG StrFilesAdded = 51; // count
constexpr ULONG StrFileAdded = 52;  // count (1)
constexpr ULONG StrNothingAddedCaption = 53;
constexpr ULONG StrNothingAdded = 54;

// The genres file.
constexpr ULONG StrGenresCaption = 1;
constexpr ULONG StrGenresNotRead = 2;       // file name, error number
constexpr ULONG StrGenreDefinedAgain = 102; // genre number, line number

// Audio files.
constexpr ULONG StrFileErrorCaption = 35;
constexpr ULONG StrCannotOpen = 36;      // path, the reason in words
constexpr ULONG StrNoMpegHeader = 37;    // path
constexpr ULONG StrCannotQuerySize = 38; // path
constexpr ULONG StrCannotCutTag = 39;    // path
constexpr ULONG StrCannotWriteTag = 122; // path, reason

// Tag fields and their state.
constexpr ULONG StrNoGenreEntry = 40;
constexpr ULONG StrNoFile = 42;
constexpr ULONG StrLockedTag = 43; // tag version
constexpr ULONG StrTag = 44;       // tag version
constexpr ULONG StrNoTagReadOnly = 45;
constexpr ULONG StrNoTag = 46;
constexpr ULONG StrId3v2Tag = 121; // ID3v2 version
// Files that also have an ID3v2 tag, while setting 37 lets their ID3v1 tag be changed.
constexpr ULONG StrBothTags = 123;          // ID3v1 version, ID3v2 version
constexpr ULONG StrLockedBothTags = 124;    // ID3v1 version, ID3v2 version
constexpr ULONG StrOnlyId3v2 = 125;         // ID3v2 version
constexpr ULONG StrOnlyId3v2ReadOnly = 126; // ID3v2 version

// Copy from ID3 version 2: the pieces of what the tag state line tells after it.
constexpr ULONG StrCopiedFromId3v2 = 127;   // ID3v2 version
constexpr ULONG StrCopyCut = 128;           // the names of the fields cut
constexpr ULONG StrCopyUnencodable = 129;   // the tag character set, the letters
constexpr ULONG StrCopyUnknownGenre = 131;  // the genre's name
constexpr ULONG StrCopyTrackTooLarge = 132; // the track
// Saving fields that hold letters the tag character set cannot hold.
constexpr ULONG StrUnencodableCaption = 133;
constexpr ULONG StrUnencodableQuestion = 134; // the tag character set, the letters by field
// The line of the ID3v2 texts.
constexpr ULONG StrId3v2Texts = 135;   // ID3v2 version, the texts
constexpr ULONG StrId3v2NoTexts = 136; // ID3v2 version
constexpr ULONG StrId3v2Track = 137;   // the track
// The names of the tag's text fields, as the list file's column titles name them.
constexpr ULONG StrTitleName = 23;
constexpr ULONG StrArtistName = 25;
constexpr ULONG StrAlbumName = 26;
constexpr ULONG StrYearName = 27;
constexpr ULONG StrCommentName = 29;

// The question before a file with unsaved edits is left (its name).
constexpr ULONG StrSaveEdits = 213;

// The count of listed files.
constexpr ULONG StrNoFiles = 47;
constexpr ULONG StrOneFile = 48;
constexpr ULONG StrFiles = 49; // count

// The frame of the stream panel.
constexpr ULONG StrPanelNoFile = 105;
constexpr ULONG StrPanelStream = 106;
constexpr ULONG StrPanelNoHeader = 107;

} // namespace mw
