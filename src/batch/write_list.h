// Writing the list file of the main window's file list.
#pragma once

struct ListExport;

// Writes the list file named by setting 17 from the entries of the main window's file list,
// as settings 15, 16 and 18 say, with the wait pointer on and the file being read or written
// in the title. The file is written as what stands at its name allows (ReplacingFile): a file
// of one name is written beside its place and renamed over it at the end, so the old list
// stays whole unless the new one is. A list file that cannot be created (string 20),
// or whose writing fails (string 140, with the system's reason), is reported with its name;
// only a whole list is told as written (strings 18 and 19, when setting 19 is on). The files
// are read many at once by the window's readers; Esc stops the export, the old list staying
// as it was, and nothing is told.
void writeList(ListExport& list);
