#include "cli/cli_report.h"

#include <cstdio>

void reportFileError(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "tarvo-cli: %s: %s\n", path.c_str(), reason.c_str());
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "tarvo-cli: %s\n%s", message.c_str(), usageText());
    return ExitUsage;
}

const char* usageText() {
    return "usage: tarvo-cli info [--json] PATH...\n"
           "       tarvo-cli tag [-f] [--title T] [--artist A] [--album L] [--year Y]\n"
           "                 [--comment C] [--genre N|NAME] [--track N] PATH...\n"
           "       tarvo-cli strip PATH...\n"
           "       tarvo-cli rename [--template T] [--limit N] [--keep-spaces] [-e] PATH...\n"
           "       tarvo-cli settings [-iDIR]\n"
           "       tarvo-cli --help | --version\n"
           "A directory PATH stands for every *.mp3 file of its tree. \"--\" ends the options.\n"
           "Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error.\n";
}
