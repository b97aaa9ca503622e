// The command line and the place of the profile file.
#pragma once

// Sets the process-wide values of app/globals.h from the command line. All of them are reset
// first (so a second call starts afresh). programDirectory is the directory part of argv[0]
// with its "/", or the directory of /proc/self/exe when argv[0] has none; empty when neither
// is known or it would not leave room for a file name. The arguments after argv[0] are read
// from the last back to the second, each against every rule: "-f" (whole, any case) sets
// fillWithSpaces; "-i" (any case) followed by a directory sets profileDirectory (the leftmost
// wins; "-i" alone gives an empty one; a directory too long for a profile path leaves it empty
// and is kept for profilePath alone);
// "-e" with anything after it sets quietLongName; an argument not starting with "-" becomes
// startPath (the leftmost wins). Anything else is ignored.
void parseOptions(int argc, char** argv);

// The file name of the profile: the -i directory + "/tarvo.ini" (no second "/" when it ends
// with one) when -i gave a directory, also one too long for a profile path (the whole name is
// then longer than 259 bytes, a profile that cannot be used), else "tarvo.ini" when that exists
// in the current directory, else programDirectory + "tarvo.ini". The text lives in one static
// string, overwritten by the next call.
const char* profilePath();
