// tarvo-cli settings [-iDIR]: shows the profile the program would use and every setting in it.
#pragma once

// argv[0] is "settings"; the other arguments are -i options as the program takes them (the
// leftmost wins). Prints the profile file that profilePath chooses, its open status and
// version, then one line per setting in registration order: "id section/key type value", with
// flags and integers as decimal numbers, texts quoted with the profile file's escapes and
// blocks as hexadecimal bytes. The profile is opened for inspection only: a missing file is not
// created and nothing is ever written. Returns 0, 1 when the profile could not be opened
// (the defaults are listed), 2 for an argument it does not take.
int runSettingsCommand(int argc, char** argv);
