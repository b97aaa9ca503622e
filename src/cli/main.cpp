// tarvo-cli: the command-line companion over the audio file model and the naming room.
#include "cli/cli_report.h"
#include "cli/cli_startup.h"
#include "cli/info_command.h"
#include "cli/journal_command.h"
#include "cli/list_command.h"
#include "cli/profile_options.h"
#include "cli/rename_command.h"
#include "cli/settings_command.h"
#include "cli/standard_output.h"
#include "cli/tag_command.h"

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Command = int (*)(std::vector<std::string>, const GenreList&);

Command commandNamed(const char* name) {
    if (std::strcmp(name, "info") == 0)
        return runInfoCommand;
    if (std::strcmp(name, "tag") == 0)
        return runTagCommand;
    if (std::strcmp(name, "strip") == 0)
        return runStripCommand;
    if (std::strcmp(name, "rename") == 0)
        return runRenameCommand;
    if (std::strcmp(name, "journal") == 0)
        return runJournalCommand;
    if (std::strcmp(name, "undo") == 0)
        return runUndoCommand;
    return nullptr;
}

int runCommandLine(int argc, char** argv) {
    if (argc < 2)
        return usageError("no command given");
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        writeToStandardOutput(usageText());
        return ExitSuccess;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        writeToStandardOutput("tarvo-cli " TARVO_VERSION "\n");
        return ExitSuccess;
    }
    if (std::strcmp(argv[1], "list") == 0) {
        findProgramDirectory(argv[0]);
        return runListCommand(std::vector<std::string>(argv + 2, argv + argc));
    }
    if (std::strcmp(argv[1], "settings") == 0) {
        findProgramDirectory(argv[0]);
        return runSettingsCommand(argc - 1, argv + 1);
    }
    Command command = commandNamed(argv[1]);
    if (command == nullptr)
        return usageError(std::string("unknown command ") + argv[1]);
    CliSession session(argv[0]);
    if (!session.ready())
        return ExitFailure;
    std::vector<std::string> words(argv + 2, argv + argc);
    // Every command takes from the profile whether files with an ID3v2 tag are tagged; those
    // that read or write tag texts also the tag character set.
    words = takeProfileOptions(std::move(words));
    return command(std::move(words), session.genres());
}

} // namespace

int main(int argc, char** argv) {
    // A write past a file size limit ("ulimit -f") then fails with EFBIG, which the writers
    // handle (a tag is rolled back), instead of ending the process half way.
    std::signal(SIGXFSZ, SIG_IGN);
    // What was printed must have reached its file: a failed write ends the run as a failure.
    return endStandardOutput(runCommandLine(argc, argv));
}
