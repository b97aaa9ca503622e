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
    return "usage: tarvo-cli info [-iDIR] [--json] [--codepage NAME] PATH...\n"
           "       tarvo-cli tag [-iDIR] [-f] [--codepage NAME] [--title T] [--artist A]\n"
           "                 [--album L] [--year Y] [--comment C] [--genre N|NAME] [--track N]\n"
           "                 PATH...\n"
           "       tarvo-cli strip PATH...\n"
           "       tarvo-cli rename [-iDIR] [--codepage NAME] [--template T] [--limit N]\n"
           "                 [--keep-spaces] [-e] [--dry-run] PATH...\n"
           "       tarvo-cli list [-iDIR] [--codepage NAME] [--columns NAME,...]\n"
           "                 [--header|--no-header] [--footer|--no-footer]\n"
           "                 [--auto-size|--no-auto-size] [--only-tagged|--all] [--csv]\n"
           "                 [-o FILE] PATH...\n"
           "       tarvo-cli settings [-iDIR]\n"
           "       tarvo-cli --help | --version\n"
           "A directory PATH stands for every *.mp3 file of its tree. \"--\" ends the options.\n"
           "--codepage names the character set of ID3v1 texts (default: the profile's, as\n"
           "-iDIR chooses it; ISO-8859-1 without one).\n"
           "Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error.\n";
}
