// Where the undo journal lives: $XDG_STATE_HOME/tarvo/journal, or, where XDG_STATE_HOME is
// unset, empty or not an absolute path, ~/.local/state/tarvo/journal.
#pragma once

#include <string>

// The journal's path, "" when no home folder is known either.
std::string journalPath();

// Makes the folders of path that do not exist, each with mode 0700 (only the user may enter
// it). 0, or the errno of the folder that could not be made (folder says which).
int makeJournalFolders(const std::string& path, std::string& folder);
