#include "cli/tag_command.h"

#include "base/globals.h"
#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "cli/cli_report.h"
#include "cli/command_line.h"
#include "cli/file_loop.h"
#include "cli/tag_values.h"

namespace {

// Why a file's tag cannot be changed, or nullptr when it can.
const char* refusal(const AudioFile& file) {
    if (file.fileMissing != 0)
        return "no such file or directory";
    if (file.hasId3v2)
        return "refused: an ID3v2 tag is in front of the audio data";
    if (!file.hasStream())
        return "the file cannot be opened";
    if (file.readOnly)
        return "refused: the file is read-only";
    return nullptr;
}

bool tagFile(const std::string& path, const TagValues& values) {
    AudioFile file(path.c_str());
    if (const char* reason = refusal(file)) {
        reportFileError(path, reason);
        return false;
    }
    applyTagValues(values, file);
    if (!file.writeTag()) {
        reportFileError(path, "the tag was not written");
        return false;
    }
    return true;
}

bool stripFile(const std::string& path) {
    AudioFile file(path.c_str());
    const char* reason = refusal(file);
    // A read-only file without a tag has nothing to remove; a file that could not be opened at
    // all may still carry one, so it is a failure.
    if (reason != nullptr &&
        (file.hasTag || file.hasId3v2 || file.fileMissing != 0 || !file.hasStream())) {
        reportFileError(path, reason);
        return false;
    }
    if (!file.hasTag)
        return true; // nothing to remove
    if (!file.removeTag()) {
        reportFileError(path, "the tag was not removed");
        return false;
    }
    return true;
}

} // namespace

int runTagCommand(const std::vector<std::string>& words) {
    CommandLine command;
    std::string message;
    const std::set<std::string> valued = {"--title",   "--artist", "--album", "--year",
                                          "--comment", "--genre",  "--track"};
    if (!splitCommandLine(words, {"-f"}, valued, command, message))
        return usageError(message);
    TagValues values;
    if (!parseTagValues(command.values, currentGenreList(), values, message))
        return usageError(message);
    if (command.flags.count("-f") != 0)
        fillWithSpaces = TRUE;
    return forEachNamedFile(command.paths,
                            [&](const std::string& path) { return tagFile(path, values); });
}

int runStripCommand(const std::vector<std::string>& words) {
    CommandLine command;
    std::string message;
    if (!splitCommandLine(words, {}, {}, command, message))
        return usageError(message);
    return forEachNamedFile(command.paths, stripFile);
}
