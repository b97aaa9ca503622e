// The two options that tell about the program instead of starting it.
#pragma once

// When the command line holds "--help" or "--version" (the leftmost of them counts), prints
// the usage or the version on standard output and returns true: the program then ends with
// status 0 before anything else, so no display, profile or language module is needed.
// Returns false, printing nothing, for every other command line.
bool printProgramInformation(int argc, char** argv);
