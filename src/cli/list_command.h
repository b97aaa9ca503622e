// tarvo-cli list [options] PATH...: the table that the program's Export list writes, for scripts.
#pragma once

#include <string>
#include <vector>

// Lists the files that the PATHs name, gathered and ordered as the main window's file list
// holds them after loading those paths, in the program's list file format (or as CSV with
// --csv) on standard output or into -o FILE. The columns and options are the profile's
// (-iDIR; read, never written) unless options name them. The program directory must be known.
// Returns the exit status.
int runListCommand(const std::vector<std::string>& words);
