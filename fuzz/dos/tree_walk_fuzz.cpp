// The directory walker over trees that an input describes (built in a scratch directory on
// tmpfs where there is one): directories, regular files, FIFOs, links to directories (also
// back up the tree), to files, to nothing, to themselves and to /dev/null, under names that
// are hidden, match "*.mp3" in any case or do not. Every input is one tree; the walk must end,
// tell each path once, tell as files exactly the regular "*.mp3" files below no hidden name and
// apart exactly the other "*.mp3" entries, and agree with a second walk written with
// std::filesystem.
#include "platform/dos/tree_walk.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t MaxSteps = 40;
constexpr std::size_t MaxDirectories = 12;

const char* const Names[] = {"a",      "B",         "song.mp3", "LOUD.MP3",  "Mixed.Mp3", ".hidden",
                             ".h.mp3", "notes.txt", "mp3",      "x.mp3.txt", "y.mp3.MP3", "z"};
constexpr std::size_t NameCount = sizeof Names / sizeof Names[0];

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A scratch directory for the process, on tmpfs where there is one; removed at its end.
struct Scratch {
    Scratch() {
        std::string base =
            fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        std::string pattern = base + "/tarvo-walk-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Builds the tree of the input below root: each step is two bytes, what to make and where.
void buildTree(const fs::path& root, const std::uint8_t* data, std::size_t size) {
    std::vector<fs::path> directories = {root};
    std::error_code ignored;
    for (std::size_t i = 0; i + 1 < size && i / 2 < MaxSteps; i += 2) {
        std::uint8_t what = data[i] % 8;
        std::uint8_t where = data[i + 1];
        const fs::path& parent = directories[where % directories.size()];
        fs::path path = parent / Names[(where / 16) % NameCount];
        const fs::path& other = directories[data[i] / 8 % directories.size()];
        switch (what) {
        case 0:
            if (directories.size() < MaxDirectories && fs::create_directory(path, ignored))
                directories.push_back(path);
            break;
        case 1:
            if (std::FILE* made = std::fopen(path.c_str(), "wx"))
                std::fclose(made);
            break;
        case 2:
            mkfifo(path.c_str(), 0600);
            break;
        case 3:
            fs::create_directory_symlink(other, path, ignored); // may point back up: a cycle
            break;
        case 4:
            fs::create_symlink(other / Names[where % NameCount], path, ignored); // maybe dangling
            break;
        case 5:
            fs::create_symlink(path.filename(), path, ignored); // a link to itself
            break;
        case 6:
            fs::create_symlink("/dev/null", path, ignored);
            break;
        default:
            fs::create_directory_symlink("..", path, ignored);
            break;
        }
    }
}

bool matchesMp3(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".mp3";
}

struct Told {
    std::multiset<std::string> files, others, failures;
};

class Recorder : public TreeVisitor {
public:
    void file(const std::string& path) override { told.files.insert(path); }
    void notRegularFile(const std::string& path) override { told.others.insert(path); }
    void unreadableDirectory(const std::string& directory, int) override {
        told.failures.insert(directory);
    }
    void unreadableEntry(const std::string& path, int) override { told.failures.insert(path); }
    Told told;
};

// The same walk in other words: std::filesystem for the listing, the (device, inode) pairs of
// the directories on the way down for the cycles.
void modelWalk(const std::string& directory, std::vector<std::pair<dev_t, ino_t>>& down,
               Told& told) {
    struct stat self;
    if (stat(directory.c_str(), &self) != 0) {
        told.failures.insert(directory);
        return;
    }
    for (const auto& seen : down)
        if (seen.first == self.st_dev && seen.second == self.st_ino)
            return;
    std::vector<std::string> subdirectories;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        std::string name = entry.path().filename().string();
        if (name[0] == '.')
            continue;
        std::string path = directory + "/" + name;
        struct stat status;
        if (stat(path.c_str(), &status) != 0) {
            if (errno != ENOENT)
                told.failures.insert(path);
            continue;
        }
        if (S_ISDIR(status.st_mode))
            subdirectories.push_back(path);
        else if (matchesMp3(name))
            (S_ISREG(status.st_mode) ? told.files : told.others).insert(path);
    }
    down.emplace_back(self.st_dev, self.st_ino);
    for (const std::string& subdirectory : subdirectories)
        modelWalk(subdirectory, down, told);
    down.pop_back();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    if (scratch.path.empty())
        return 0;
    fs::path root = scratch.path / "tree";
    std::error_code ignored;
    fs::remove_all(root, ignored);
    fs::create_directory(root, ignored);
    buildTree(root, data, size);

    Recorder walked;
    walkTree(root.string(), "*.mp3", walked);
    Told model;
    std::vector<std::pair<dev_t, ino_t>> down;
    modelWalk(root.string(), down, model);

    std::set<std::string> once(walked.told.files.begin(), walked.told.files.end());
    check(once.size() == walked.told.files.size());
    for (const std::string& path : walked.told.files) {
        struct stat status;
        check(stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode));
        check(path.find("/.") == std::string::npos && path.find("//") == std::string::npos);
    }
    check(walked.told.files == model.files);
    check(walked.told.others == model.others);
    check(walked.told.failures == model.failures);
    fs::remove_all(root, ignored);
    return 0;
}
