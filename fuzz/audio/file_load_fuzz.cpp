// A whole AudioFile over arbitrary file contents (held in a memfd): load, then write the tag,
// load again and remove it. The fields read back must be those written, a write must leave
// every byte before the trailer as it was (an ID3v2 tag in front too, written as Tagged), and
// a write followed by a removal must leave the file as long as it was without its old tag.
#include "audio/audio_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool terminated(const char* field, std::size_t size) {
    return std::memchr(field, 0, size) != nullptr;
}

off_t lengthOf(int fd) {
    struct stat status;
    return fstat(fd, &status) == 0 ? status.st_size : -1;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int fd = memfd_create("tarvo-audio-fuzz", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 0) != 0 ||
        (size > 0 && pwrite(fd, data, size, 0) != ssize_t(size))) {
        return 0;
    }
    std::string path = "/proc/self/fd/" + std::to_string(fd);
    AudioFile file(path.c_str());
    check(terminated(file.tag.title, sizeof file.tag.title) &&
          terminated(file.tag.year, sizeof file.tag.year) &&
          terminated(file.tag.comment, sizeof file.tag.comment));
    check(!file.hasTag ||
          (size >= 128 && std::memcmp(data + size - 128, "TAG", 3) == 0 && !file.hasId3v2));
    // A header's bit rate lies in the tables; a Xing or VBRI frame's average is what it says.
    check(file.sampleRate() <= 48000 && (file.averageBitRate != 0 || file.bitRate() <= 448));
    check(file.headerFound || (file.playingTime == 0 && file.bitRate() == 0));
    if (!file.hasStream() || file.readOnly) {
        return 0;
    }
    // A file with an ID3v2 tag in front is written as one whose ID3v1 tag is tagged; every byte
    // before the trailer stays as it was.
    const Id3v2Files mode = file.hasId3v2 ? Id3v2Files::Tagged : Id3v2Files::Locked;
    AudioFile target(path.c_str(), PathLook::lookFirst, mode);
    check(!target.hasTag || (size >= 128 && std::memcmp(data + size - 128, "TAG", 3) == 0));
    off_t untagged = off_t(size) - (target.hasTag ? 128 : 0);
    std::string title = target.tag.title;
    std::string artist = target.tag.artist;
    check(target.writeTag(TagPadding::Zeros).succeeded());
    check(lengthOf(fd) == untagged + 128);
    std::string head(std::size_t(untagged), '\0');
    check(head.empty() || (pread(fd, head.data(), head.size(), 0) == ssize_t(head.size()) &&
                           std::memcmp(head.data(), data, head.size()) == 0));
    AudioFile again(path.c_str(), PathLook::lookFirst, mode);
    check(again.hasTag && title == again.tag.title && artist == again.tag.artist &&
          again.tag.genre == target.tag.genre && again.tag.track == target.tag.track);
    check(again.removeTag().outcome == TagRemoveOutcome::Removed);
    check(lengthOf(fd) == untagged);
    return 0;
}
