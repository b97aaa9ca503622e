#include "cli/list_command.h"

#include "audio/audio_file.h"
#include "base/globals.h"
#include "base/options.h"
#include "batch/list_file_sink.h"
#include "batch/list_table.h"
#include "batch/text_columns.h"
#include "cli/audio_messages.h"
#include "cli/cli_report.h"
#include "cli/cli_startup.h"
#include "cli/codepage_option.h"
#include "cli/command_line.h"
#include "cli/id3v2_option.h"
#include "cli/jobs_option.h"
#include "cli/profile_options.h"
#include "cli/standard_output.h"
#include "cli/terminal_text.h"
#include "platform/dos/tree_walk.h"
#include "platform/pm/controls/list_store.h"
#include "platform/prf/replacing_file.h"
#include "platform/work/ordered_work.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ListCommand {
    ListOptions options;
    bool csv = false;
    std::string output; // empty: standard output
    std::vector<std::string> paths;
};

// An option that turns a choice on, and its opposite.
struct Switch {
    const char* on;
    const char* off;
    bool ListOptions::*choice;
};
constexpr Switch Switches[] = {
    {"--header", "--no-header", &ListOptions::header},
    {"--footer", "--no-footer", &ListOptions::footer},
    {"--auto-size", "--no-auto-size", &ListOptions::autoSize},
    {"--only-tagged", "--all", &ListOptions::onlyTagged},
};

// The columns of a comma-separated list of names, or why there are none.
std::optional<std::array<bool, ColumnCount>> columnsNamed(const std::string& text,
                                                          std::string& message) {
    std::array<bool, ColumnCount> include{};
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = std::min(text.find(',', start), text.size());
        std::string name = text.substr(start, comma - start);
        std::size_t c = 0;
        while (c < ColumnCount && name != Columns[c].name)
            ++c;
        if (c == ColumnCount) {
            message = "unknown column \"" + name +
                      "\" (columns: title, time, artist, album, "
                      "year, genre, comment, path, version, layer, samplerate, bitrate, mode)";
            return std::nullopt;
        }
        include[c] = true;
        start = comma + 1;
    }
    return include;
}

// Applies the options given over the profile's choices; false (with message) for a usage error.
bool applyOptions(const CommandLine& line, ListCommand& command, std::string& message) {
    for (const Switch& s : Switches) {
        bool on = line.flags.count(s.on) != 0, off = line.flags.count(s.off) != 0;
        if (on && off) {
            message = std::string(s.on) + " and " + s.off + " exclude each other";
            return false;
        }
        if (on || off)
            command.options.*s.choice = on;
    }
    command.csv = line.flags.count("--csv") != 0;
    if (auto found = line.values.find("--columns"); found != line.values.end()) {
        auto include = columnsNamed(found->second, message);
        if (!include)
            return false;
        command.options.include = *include;
    }
    if (auto found = line.values.find("-o"); found != line.values.end())
        command.output = found->second;
    command.paths = line.paths;
    return true;
}

// The files that PATH arguments name, as the main window's file list takes them: a file as
// it is, a directory's tree through the walker the file list scans with; paths longer than
// an entry holds and "*.mp3" entries that are not regular files are left out (each told), and
// an exact repeat adds nothing. They come out in the list's own order: gathered, then put into
// a list store in one sorted batch that leaves repeats out, as the window's loads do.
class ListedPaths : public TreeVisitor {
public:
    // pool's workers read the trees' directories ahead of the walks.
    explicit ListedPaths(WorkPool& pool) : pool(pool) {}
    // Adds what the paths name, their status asked by the pool's workers, many at once;
    // false when one of them is neither a file nor a directory (reported).
    bool addPaths(const std::vector<std::string>& paths, std::size_t ahead);
    std::vector<std::string> inListOrder();
    ULONG longest = 0; // the widest path listed, in columns: the path column's width
    bool complete = true;

    void file(const std::string& path) override { add(path); }
    void unreadableDirectory(const std::string& directory, int error) override {
        reportFileError(directory, std::strerror(error));
        complete = false;
    }
    void unreadableEntry(const std::string& path, int error) override {
        unreadableDirectory(path, error);
    }
    void notRegularFile(const std::string& path) override {
        reportFileError(path, "not a regular file");
        complete = false;
    }

private:
    // A PATH argument with its status.
    struct Looked {
        std::string path;
        int error = 0; // of the status query
        mode_t mode = 0;
    };
    bool addLooked(const Looked& looked);
    void add(const std::string& path);
    WorkPool& pool;
    std::vector<std::string> gathered; // every path named, repeats too, in the order found
};

bool ListedPaths::addPaths(const std::vector<std::string>& paths, std::size_t ahead) {
    OrderedWork<Looked> looks(pool, ahead, [](Looked& looked) {
        struct stat status;
        looked.error = stat(looked.path.c_str(), &status) == 0 ? 0 : errno;
        looked.mode = looked.error == 0 ? status.st_mode : 0;
    });
    bool allNamed = true;
    auto takeFront = [&] {
        while (!looks.waitFront(std::chrono::seconds(1))) {
        }
        allNamed = addLooked(looks.front()) && allNamed;
        looks.pop();
    };
    for (const std::string& path : paths) {
        if (looks.full())
            takeFront();
        looks.back().path = path;
        looks.push();
    }
    while (!looks.empty())
        takeFront();
    return allNamed;
}

bool ListedPaths::addLooked(const Looked& looked) {
    const std::string& path = looked.path;
    if (looked.error != 0) {
        reportFileError(path, std::strerror(looked.error));
        return false;
    }
    if (S_ISREG(looked.mode))
        add(path);
    else if (S_ISDIR(looked.mode))
        walkTree(path, "*.mp3", *this, &pool);
    else
        reportFileError(path, "neither a regular file nor a directory");
    return S_ISREG(looked.mode) || S_ISDIR(looked.mode);
}

void ListedPaths::add(const std::string& path) {
    if (path.empty() || path.size() > std::size_t(MaxPathLength)) {
        reportFileError(path, "the path is longer than the file list takes (259 bytes)");
        complete = false;
        return;
    }
    longest = std::max(longest, textColumns(path));
    gathered.push_back(path);
}

std::vector<std::string> ListedPaths::inListOrder() {
    ListStore store;
    std::vector<std::string_view> texts(gathered.begin(), gathered.end());
    store.insertBatch(texts, ListPlace::sortAscending, 0, true);
    std::vector<std::string> paths;
    paths.reserve(store.size());
    for (std::size_t i = 0; i < store.size(); ++i)
        paths.emplace_back(*store.textAt(i));
    gathered.clear();
    return paths;
}

// The gathered paths as the export reads them, many at once by the pool's workers; a file
// that cannot be read is told once, in the pass that writes (and the warning of a file without
// a frame header, unless setting 6).
class PathFiles : public ListSource {
public:
    PathFiles(const std::vector<std::string>& paths, bool warnInvalid, Id3v2Files id3v2Files,
              WorkPool& readers, std::size_t ahead)
        : paths(paths), warnInvalid(warnInvalid), id3v2(id3v2Files), readers(readers),
          ahead(ahead) {}
    ULONG count() override { return ULONG(paths.size()); }
    std::string pathAt(ULONG index) override { return paths[index]; }
    void told(const AudioFile& file) override;
    void progress(ULONG, const std::string&) override {}
    WorkPool* pool() override { return &readers; }
    std::size_t filesAhead() override { return ahead; }
    Id3v2Files id3v2Files() override { return id3v2; }

    bool reporting = false;
    bool allRead = true;

private:
    const std::vector<std::string>& paths;
    bool warnInvalid;
    Id3v2Files id3v2;
    WorkPool& readers;
    std::size_t ahead;
};

void PathFiles::told(const AudioFile& file) {
    if (reporting && file.loadResult.state != LoadState::Loaded) {
        reportFileError(file.path, loadFailureText(file.loadResult));
        allRead = false;
    } else if (reporting && warnInvalid) {
        reportLoadWarning(file);
    }
}

// Standard output. On a terminal, whose person reads the list, tag texts and paths could move
// the cursor or start escape sequences: each line (a write) is shown through terminalLine.
// Elsewhere the bytes are those of the window's export.
class StdoutSink : public ListSink {
public:
    bool write(std::string_view text) override {
        if (toTerminal) {
            const std::string shown = terminalLine(text);
            return put(shown);
        }
        return put(text);
    }
    bool finish() { return flushStandardOutput(); }
    int error() const override { return 0; } // told at the end of the run

private:
    bool put(std::string_view text) { return writeToStandardOutput(text); }
    const bool toTerminal = isatty(STDOUT_FILENO) != 0;
};

// Writes the table (or CSV) of files into out; false when a write failed.
bool writeTable(const ListCommand& command, PathFiles& files, ULONG pathWidth,
                const GenreList& genres, ListSink& out) {
    ListTexts texts = listTextsOfModule();
    if (command.csv) {
        files.reporting = true;
        return writeListCsv(command.options, texts, files, genres, out);
    }
    ListExport list;
    list.pathWidth = pathWidth;
    sizeColumns(list, command.options, texts, files, genres);
    files.reporting = true;
    return writeListBody(list, command.options, texts, files, genres, out);
}

// Why the list could not go into its file: what stands at the name, or the system's reason.
std::string outputFailureText(const ReplacingFile& file) {
    switch (file.refusal()) {
    case ReplaceRefusal::NoReader:
        return "a FIFO that nothing reads from; the list is not written";
    case ReplaceRefusal::BlockDevice:
        return "a block device; a list is never written onto one";
    case ReplaceRefusal::NotAFile:
        return "neither a file, a FIFO nor a character device";
    default:
        return std::strerror(file.error());
    }
}

// Writes to the output the command names; false (reported) when that failed.
bool writeOutput(const ListCommand& command, PathFiles& files, ULONG pathWidth,
                 const GenreList& genres) {
    if (command.output.empty()) {
        StdoutSink out; // a failed write is told at the end of the run
        return writeTable(command, files, pathWidth, genres, out) && out.finish();
    }
    ReplacingFile file;
    ListFileSink out(file);
    if (file.open(command.output) && writeTable(command, files, pathWidth, genres, out) &&
        file.commit())
        return true;
    reportFileError(command.output, outputFailureText(file));
    return false;
}

// Tells when the profile's settings could not be used: the program then runs with the
// defaults, and so does the list.
void reportProfile(const SettingsRegistry& settings) {
    if (settings.openStatus() == OpenFailed)
        reportFileError(settings.profileFile(), "cannot be read; the default settings are used");
    else if (settings.openStatus() == VersionMismatch)
        reportFileError(settings.profileFile(),
                        "was written by another version; the default settings are used");
}

} // namespace

int runListCommand(const std::vector<std::string>& words) {
    std::set<std::string> flags = {"--csv", Id3v2FilesOption};
    for (const Switch& s : Switches)
        flags.insert({s.on, s.off});
    CommandLine line;
    std::string message;
    if (!splitCommandLine(takeProfileOptions(words), flags,
                          {"--columns", "-o", CodePageOption, JobsOption}, line, message))
        return usageError(message);
    unsigned jobs = commandJobs(line, message);
    if (jobs == 0)
        return usageError(message);
    SettingsRegistry settings(appSettingList(), profilePath(), ExpectedProfileVersion,
                              ProfileAccess::ReadOnly);
    reportProfile(settings);
    ListCommand command;
    command.options = listOptionsFrom(settings);
    command.options.tagPage = commandCodePage(line, &settings, message);
    if (command.options.tagPage == nullptr || !applyOptions(line, command, message))
        return usageError(message);
    if (!command.options.anyColumn())
        return usageError("no column chosen");
    CliSession session(settings.getString(SettingLanguage), settings.getString(SettingGenresFile));
    if (!session.ready())
        return ExitFailure;
    std::unique_ptr<WorkPool> pool = commandPool(line, jobs);
    ListedPaths listed(*pool);
    bool allNamed = listed.addPaths(command.paths, itemsAheadForJobs(jobs));
    std::vector<std::string> paths = listed.inListOrder();
    PathFiles files(paths, settings.getFlag(SettingNoInvalidMp3Warning) == 0,
                    commandId3v2Files(line, &settings), *pool, itemsAheadForJobs(jobs));
    bool written = writeOutput(command, files, listed.longest, session.genres());
    return written && allNamed && listed.complete && files.allRead ? ExitSuccess : ExitFailure;
}
