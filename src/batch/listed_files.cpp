#include "batch/listed_files.h"

#include "audio/audio_file.h"
#include "audio/status_write_check.h"
#include "batch/list_table.h"
#include "platform/work/ordered_work.h"

#include <chrono>
#include <fcntl.h>
#include <optional>

namespace {

// One file of the pass on its way: its path, and the file loaded from it (kept from file to
// file in its slot, each load as a fresh object's).
struct ListedFile {
    std::string path;
    std::optional<AudioFile> file;
};

// How often a pass waiting for a file asks whether to go on.
constexpr std::chrono::milliseconds PollInterval(50);

} // namespace

PassEnd readListedFiles(ListSource& files,
                        const std::function<bool(const std::string& path, AudioFile& file)>& use) {
    WorkPool none(0);
    WorkPool& pool = files.pool() != nullptr ? *files.pool() : none;
    StatusWriteCheck byStatus;
    Id3v2Files id3v2Files = files.id3v2Files();
    OrderedWork<ListedFile> loads(pool, files.filesAhead(), [&](ListedFile& item) {
        FileInFolder at = {AT_FDCWD, item.path.c_str()};
        if (item.file)
            item.file->loadAnother(item.path, at, PathLook::lookFirst, &byStatus);
        else
            item.file.emplace(item.path.c_str(), at, PathLook::lookFirst, id3v2Files, &byStatus);
        item.file->closeStream();
    });
    // Takes the oldest file back; false when the pass is to end.
    PassEnd end = PassEnd::done;
    auto takeFront = [&] {
        while (!loads.waitFront(PollInterval)) {
            if (!files.goOn()) {
                loads.cancel();
                end = PassEnd::stopped;
                return false;
            }
        }
        ListedFile& item = loads.front();
        if (!use(item.path, *item.file)) {
            end = PassEnd::refused;
            return false;
        }
        loads.pop();
        if (!files.goOn()) {
            end = PassEnd::stopped;
            return false;
        }
        return true;
    };
    ULONG count = files.count();
    for (ULONG i = 0; i < count; ++i) {
        if (loads.full() && !takeFront())
            return end; // the loads in flight end with the pass
        loads.back().path = files.pathAt(i);
        loads.push();
    }
    while (!loads.empty()) {
        if (!takeFront())
            return end;
    }
    return end;
}
