#include "cli/loaded_paths.h"

#include "cli/cli_report.h"
#include "cli/file_loop.h"
#include "cli/folder_cursor.h"
#include "cli/progress_line.h"
#include "cli/standard_output.h"
#include "platform/work/ordered_work.h"

#include <chrono>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <utility>

namespace {

// One PATH argument, or one entry of a tree, on its way to the command.
struct PathItem {
    NamedPath named{"", NamedPath::File, 0};
    LocatedPath located;    // where its folder is open, or none
    bool argument = false;  // given: the work asks what it names first
    bool directory = false; // an argument naming a directory, walked when it comes to the front
    bool loaded = false;    // file holds what it names
    std::optional<AudioFile> file; // kept from item to item in its slot
};

using PathItems = OrderedWork<PathItem>;

// Long enough for nothing, short enough to be no busy wait.
constexpr std::chrono::milliseconds Wait(1000);

class LoadedPaths {
public:
    LoadedPaths(const LoadedPathsWay& way,
                const std::function<bool(const NamedPath&, AudioFile&)>& onLoaded)
        : way(way), onLoaded(onLoaded), none(0), pool(way.pool != nullptr ? *way.pool : none) {}
    int run(const std::vector<std::string>& paths);

private:
    void work(PathItem& item) const;
    void deliverFront(PathItems& items);
    void deliverReady(PathItems& items);
    void walk(const std::string& directory);
    std::function<void(PathItem&)> worker() {
        return [this](PathItem& item) { work(item); };
    }

    const LoadedPathsWay& way;
    const std::function<bool(const NamedPath&, AudioFile&)>& onLoaded;
    WorkPool none; // the pool without threads, when none is given
    WorkPool& pool;
    std::unique_ptr<PathItems> found; // the files of the tree being walked
    bool allSucceeded = true;
    bool outputFailed = false; // what was done could no longer be told: nothing more is
};

// On a worker: what an argument names, then the file loaded where there is one.
void LoadedPaths::work(PathItem& item) const {
    FileInFolder at = item.located.in(item.named.path);
    if (item.argument)
        item.directory = namesDirectory(at, item.named);
    bool missing = item.named.kind == NamedPath::Missing;
    item.loaded =
        !item.directory && (item.named.kind == NamedPath::File || (missing && way.loadMissing));
    if (!item.loaded)
        return;
    // A path that names nothing is looked for as a whole, and looked at first.
    PathLook look = item.named.seenRegular ? PathLook::seenRegular : PathLook::lookFirst;
    if (missing)
        at = {AT_FDCWD, item.named.path.c_str()};
    if (item.file)
        item.file->loadAnother(item.named.path, at, look, way.byStatus);
    else
        item.file.emplace(item.named.path.c_str(), at, look, way.id3v2Files, way.byStatus);
    if (way.closeStreams)
        item.file->closeStream();
}

void LoadedPaths::deliverFront(PathItems& items) {
    while (!items.waitFront(Wait)) {
    }
    PathItem& item = items.front();
    outputFailed = outputFailed || standardOutputFailed();
    if (outputFailed) {
        items.pop();
        return;
    }
    if (item.directory) {
        walk(item.named.path);
    } else {
        if (item.loaded)
            allSucceeded = onLoaded(item.named, *item.file) && allSucceeded;
        else
            allSucceeded = reportNotAFile(item.named) && allSucceeded;
        countProgress();
    }
    items.pop();
}

// What is ready at the front goes to the command while the walk waits for a directory.
void LoadedPaths::deliverReady(PathItems& items) {
    while (!items.empty() && items.waitFront(std::chrono::milliseconds(0)))
        deliverFront(items);
}

void LoadedPaths::walk(const std::string& directory) {
    if (!found)
        found = std::make_unique<PathItems>(pool, way.ahead, worker());
    PathItems& items = *found;
    FolderCursor cursor;
    auto add = [&](NamedPath&& named) {
        while (items.full())
            deliverFront(items);
        PathItem& item = items.back();
        item.named = std::move(named);
        item.argument = false;
        item.directory = false;
        item.loaded = false; // told as it is unless the work loads it
        bool isFile = item.named.kind == NamedPath::File;
        item.located = isFile ? cursor.share(item.named.path) : LocatedPath();
        items.push(isFile);
    };
    walkNamedPaths(directory, &pool, add, [&] {
        deliverReady(items);
        return !outputFailed;
    });
    while (!items.empty())
        deliverFront(items);
}

int LoadedPaths::run(const std::vector<std::string>& paths) {
    startProgress();
    PathItems given(pool, way.ahead, worker());
    FolderCursor cursor;
    for (const std::string& path : paths) {
        while (given.full())
            deliverFront(given);
        if (outputFailed)
            break;
        PathItem& item = given.back();
        item.named.path.assign(path);
        item.argument = true;
        item.located = cursor.share(item.named.path);
        given.push();
    }
    while (!given.empty())
        deliverFront(given);
    clearProgress();
    return allSucceeded && !outputFailed ? ExitSuccess : ExitFailure;
}

} // namespace

int forEachLoadedPath(const std::vector<std::string>& paths, const LoadedPathsWay& way,
                      const std::function<bool(const NamedPath&, AudioFile&)>& onLoaded) {
    return LoadedPaths(way, onLoaded).run(paths);
}
