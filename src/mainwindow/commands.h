// The main window procedure and the state of its commands.
#pragma once

#include "platform/dos/shell_command.h"
#include "platform/os2types.h"

#include <string>

class Application;

// Window procedure of the main dialog.
MRESULT mainWindowProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);
// Enables and disables buttons and menu items by the state of the current file.
void updateCommands(Application& app);
// Enables or disables a command's menu item with its toolbar button, which is available
// exactly when the item is.
void enableCommandItem(HWND window, USHORT id, bool enable);
// Shows or hides the button column and widens or narrows the window by its width.
void setButtonsVisible(Application& app, bool show);
// Saves the current tag, then selects the next (forward) or previous entry, carrying values
// by the keep rules; beeps at either end of the list.
void stepFile(Application& app, bool forward);
// Command 51: runs the directory chooser from the work directory (setting 1) with its menu item
// disabled, and loads the directory chosen with OK.
void chooseAndLoadDirectory(Application& app);
// Command 65: hands the selected file to the player of setting 8 (or, without one, to the
// desktop's default application) through the shell, closing the file meanwhile; then shows
// the file again. Nothing happens while no entry is selected.
void startPlayer(Application& app, const std::string& shell = DefaultShell);
// The player watch's timer (mw::PlayerWatchTimer): a player command that could not run (the
// shell's status 126 or 127 within its first seconds) is told, naming the command.
void watchPlayer(Application& app);
// Command 33: the export dialog over the list export, then the list file (a non-empty list).
void exportList(Application& app);
// Command 57: the rename dialog with the new name of every listed file; when it is
// confirmed, every listed file renamed.
void renameListedFiles(Application& app);
// Command 34: the tag fields filled from the texts of the shown file's ID3v2 tag (read by
// showId3v2Texts), converted into the tag character set and cut at the fields' limits; the
// tag state line tells what was cut and what the character set cannot hold, and the first
// field that holds such letters takes the focus with them selected. Nothing is saved. Nothing
// happens without such texts or for a file whose tag cannot be written.
void copyFromId3v2(Application& app);
// Command 37: the tag fields of the shown file filled from what the pattern of dialog 17 reads
// of its name and folders (as Copy from ID3 version 2 fills them); nothing is saved. Nothing
// happens for a file whose tag cannot be written.
void tagFromFileName(Application& app);
// Commands 26 and 27: the filled tag fields into every listed file; every tag removed. Each
// shows its plan first.
void applyTagToListedFiles(Application& app);
void removeListedTags(Application& app);
// Commands 38 and 39: every listed file's tag from its name (dialog 16, with the plan); every
// listed file's ID3v2 texts into its ID3v1 tag (its plan first).
void tagListedFromNames(Application& app);
void copyListedFromId3v2(Application& app);
// Command 36: undoes the newest command of the undo journal that can be undone (undoLastCommand),
// its plan shown first.
void undoLastCommand(Application& app);
// The Undo item of the Edit menu follows the journal: "Undo NAME" while it holds an entry that
// can be undone, else "Undo", disabled. The journal is read again only when it changed (its
// status), so that following it costs a selection one status query.
void followJournal(Application& app);
// Commands 123 (general help) and 554 to 556 (the help index, contents and keys help, sent to
// the help instance as the messages of those numbers). Nothing without help.
void helpCommand(Application& app, USHORT id);
