// The strings of the language module that plans, their dialogs and their results are told
// with (lang/*/strings.rc). Internal to the batch room.
#pragma once

#include "platform/os2types.h"

namespace plan_strings {

// Lines of a plan (formatted with the path and the rest of the line).
constexpr ULONG RenameLine = 200;       // path, new path
constexpr ULONG FileLine = 201;         // path, what happens to it
constexpr ULONG TagRemoved = 202;       // followed by the fields the tag held
constexpr ULONG LeftAlone = 203;        // the reason
constexpr ULONG FieldChangeLine = 204;  // field, old value, new value
constexpr ULONG CutMark = 205;          // after a new value that was cut
constexpr ULONG ReplacedMark = 206;     // after a new value the tag character set cannot hold
constexpr ULONG NumberedMark = 207;     // after a new name that got a number
constexpr ULONG NameReplacedMark = 208; // after a new name where "_" stands for bytes
constexpr ULONG NoValue = 209;          // no genre, track 0
constexpr ULONG TrackName = 210;        // the field name of the track

// Field names shared with the list file's columns.
constexpr ULONG TitleName = 23;
constexpr ULONG ArtistName = 25;
constexpr ULONG AlbumName = 26;
constexpr ULONG YearName = 27;
constexpr ULONG GenreName = 28;
constexpr ULONG CommentName = 29;

// Why a file is left alone, by LeaveReason (Missing to TakenBySameFile); the names' Unchanged
// has its own text.
constexpr ULONG FirstReason = 220;
constexpr ULONG NameUnchanged = 235;
// The reasons of the commands that give each file values of its own, NoMatch to TrackTooLarge.
constexpr ULONG FirstOwnValuesReason = 360;

// The plan's counts: files that change, files left alone.
constexpr ULONG Summary = 240;

// What went wrong in a run (each formatted with an error number where it has one).
constexpr ULONG ResultChanged = 250; // the file changed after the plan was made
constexpr ULONG ResultFailed = 251;  // error number
constexpr ULONG ResultNameTaken = 252;
constexpr ULONG ResultLongName = 253;  // renamed, but .LONGNAME not written: error number
constexpr ULONG ResultReload = 254;    // renamed, but could not be opened again: error number
constexpr ULONG ResultNotRun = 255;    // the run stopped before the file
constexpr ULONG NameNotRecorded = 256; // a file already so named: .LONGNAME not written: error

// The plans of Undo: why a file is left alone, and what happens to a file whose change shows
// in no field or name.
constexpr ULONG ReasonChangedSince = 330; // changed again after the command
constexpr ULONG ReasonAsBefore = 331;     // as it was before the command already
constexpr ULONG LongNamePutBack = 332;    // .LONGNAME given its value of before
constexpr ULONG TagPutBack = 333;         // the tag's bytes put back (no field reads otherwise)

} // namespace plan_strings
