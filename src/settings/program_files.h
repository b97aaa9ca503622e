// Files beside the executable (in programDirectory): the language modules and help libraries
// the settings notebook lists, and the one a setting names.
//
// The notebook shows a module "english.dll" as "English" and stores that text, while Linux
// file systems tell letter case apart: a name is therefore found ignoring case.
#pragma once

#include <string>
#include <vector>

// The names of the files in programDirectory that end in extension (".dll", in any letter
// case), found as the directory search lists them (normal files, links followed, hidden ones
// left out), sorted by name ignoring ASCII case (ties in byte order). Empty when there are
// none or the directory cannot be read.
std::vector<std::string> programFiles(const char* extension);

// Whether two names are the same when ASCII letters count in either case (other bytes, such as
// those of UTF-8 letters, must be equal), as file names are matched here.
bool sameNameIgnoringCase(const std::string& a, const std::string& b);

// programDirectory + name + extension: the file of exactly that name when there is one, else
// the first of programFiles(extension) whose name is the same ignoring ASCII case, else the
// name as formed (which then does not exist).
std::string programFilePath(const char* name, const char* extension);
