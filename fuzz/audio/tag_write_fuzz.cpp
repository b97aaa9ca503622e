// The tag write path of an AudioFile over arbitrary files and fields (held in a memfd): the
// first 128 bytes of an input are the fields (title 30, artist 30, album 30, year 4, comment 30,
// genre 2, track 1, padding 1), the rest is the file. The tag that is written reads back as
// the fields it was given (texts up to their first NUL, trailing white space gone; a comment
// beside a track cut to 28 bytes; no genre written as 12); the same tag again leaves the file
// as it is; the audio part before the tag is never changed, and removing the tag gives it
// back exactly.
#include "audio/audio_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t FieldsSize = 128;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The text of a field as a reader sees it: up to the first NUL, then without trailing white
// space (TAB, LF, VT, FF, CR, space).
std::string readBack(const std::uint8_t* field, std::size_t size) {
    std::size_t length = strnlen(reinterpret_cast<const char*>(field), size);
    while (length > 0 &&
           (field[length - 1] == ' ' || (field[length - 1] >= 9 && field[length - 1] <= 13))) {
        --length;
    }
    return std::string(reinterpret_cast<const char*>(field), length);
}

void setField(char* field, std::size_t fieldSize, const std::uint8_t* bytes, std::size_t count) {
    std::memset(field, 0, fieldSize);
    std::memcpy(field, bytes, strnlen(reinterpret_cast<const char*>(bytes), count));
}

std::vector<std::uint8_t> contentsOf(int fd) {
    struct stat status;
    if (fstat(fd, &status) != 0) {
        return {};
    }
    std::vector<std::uint8_t> bytes(std::size_t(status.st_size));
    if (!bytes.empty() && pread(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) {
        return {};
    }
    return bytes;
}

bool replaceContents(int fd, const std::uint8_t* data, std::size_t size) {
    return ftruncate(fd, 0) == 0 && (size == 0 || pwrite(fd, data, size, 0) == ssize_t(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int fd = memfd_create("tarvo-tag-write-fuzz", MFD_CLOEXEC);
    std::uint8_t fields[FieldsSize] = {};
    std::memcpy(fields, data, size < FieldsSize ? size : FieldsSize);
    const std::uint8_t* contents = data + (size < FieldsSize ? size : FieldsSize);
    std::size_t contentsSize = size < FieldsSize ? 0 : size - FieldsSize;
    if (fd < 0 || !replaceContents(fd, contents, contentsSize)) {
        return 0;
    }
    std::string path = "/proc/self/fd/" + std::to_string(fd);

    AudioFile file(path.c_str());
    check(file.loadResult.state == LoadState::Loaded);
    setField(file.tag.title, sizeof file.tag.title, fields, 30);
    setField(file.tag.artist, sizeof file.tag.artist, fields + 30, 30);
    setField(file.tag.album, sizeof file.tag.album, fields + 60, 30);
    setField(file.tag.year, sizeof file.tag.year, fields + 90, 4);
    setField(file.tag.comment, sizeof file.tag.comment, fields + 94, 30);
    USHORT genre = USHORT(fields[124] | (fields[125] & 1) << 8);
    file.tag.genre = genre > NoGenre ? NoGenre : genre;
    file.tag.track = fields[126];
    TagPadding pad = (fields[127] & 1) != 0 ? TagPadding::Spaces : TagPadding::Zeros;
    std::size_t untagged = contentsSize - (file.hasTag ? Id3v1Size : 0);
    bool writable = !file.hasId3v2;

    TagWriteResult written = file.writeTag(pad);
    std::vector<std::uint8_t> after = contentsOf(fd);
    if (!writable) {
        check(written.outcome == TagWriteOutcome::Refused);
        check(after.size() == contentsSize && std::equal(after.begin(), after.end(), contents));
        return 0;
    }
    check(written.succeeded());
    check(after.size() == untagged + Id3v1Size &&
          std::equal(contents, contents + untagged, after.begin()));

    AudioFile again(path.c_str());
    check(again.hasTag);
    check(again.tag.title == readBack(fields, 30));
    check(again.tag.artist == readBack(fields + 30, 30));
    check(again.tag.album == readBack(fields + 60, 30));
    check(again.tag.year == readBack(fields + 90, 4));
    check(again.tag.comment == readBack(fields + 94, fields[126] != 0 ? 28 : 30));
    check(again.tag.track == fields[126]);
    check(again.tag.genre == (genre >= NoGenre ? NewTagGenre : genre));

    // The same tag again: written as it was, nothing touched.
    TagWriteResult same = file.writeTag(pad);
    check(same.succeeded() && same.unchanged && contentsOf(fd) == after);

    check(again.removeTag().outcome == TagRemoveOutcome::Removed);
    std::vector<std::uint8_t> removed = contentsOf(fd);
    check(removed.size() == untagged && std::equal(removed.begin(), removed.end(), contents));
    return 0;
}
