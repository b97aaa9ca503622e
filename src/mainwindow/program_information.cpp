/*
 * Scans the arguments from left to right, prints at the first exact match and stops there; the
 * result tells the caller whether anything was printed.
 */
#include "mainwindow/program_information.h"

#include <cstdio>
#include <cstring>

namespace {

// Printed with fputs, which adds no newline, so the text must end with its own.
constexpr const char* UsageText =
    "usage: tarvo [-iDIR] [-f] [-e] [PATH]\n"
    "Organises MPEG audio files and edits their ID3 version 1 tags.\n"
    "\n"
    "  PATH       a file or a directory to load at start; a directory stands for every\n"
    "             *.mp3 file of its tree (the first PATH counts)\n"
    "  -iDIR      keep the settings in DIR/tarvo.ini (the first -i counts)\n"
    "  -f         fill the bytes after each text of a written tag with spaces\n"
    "  -e         do not report a failure to record a renamed file's long name\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Other options are ignored. tarvo-cli does the same work from a terminal.\n";

} // namespace

bool printProgramInformation(int argc, char** argv) {
    // Starts at 1, as argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr)
            continue;
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(UsageText, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            // TARVO_VERSION must be a string literal, as the compiler joins the two; puts adds the
            // newline.
            std::puts("tarvo " TARVO_VERSION);
            return true;
        }
    }
    return false;
}
