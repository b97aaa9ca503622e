// The -iDIR options that choose the profile of tarvo-cli's commands, as the program takes them.
#pragma once

#include <string>
#include <vector>

// True for a profile option: "-i" (either case) with the directory joined to it.
bool isProfileOption(const std::string& word);
// Sets the profile directory from the profile options by the program's own rules (the first
// one given wins); none leaves the profile beside the program or in the current directory.
// The program directory stays as it is.
void applyProfileOptions(const std::vector<std::string>& options);

// Takes the profile options out of words, wherever they stand (the installed launcher adds its
// own after every other word, also after a "--"), applies them (applyProfileOptions) and
// returns the other words (moved, not copied).
std::vector<std::string> takeProfileOptions(std::vector<std::string> words);
