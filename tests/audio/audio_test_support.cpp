/*
 * File helpers for the audio tests: they locate and read the stored samples, build files and ID3v1
 * tags byte by byte, and hold scratch copies in a temporary directory. Tests usually take a path
 * from TempDir, fill it through copy, writeBytes or writeSparse, and then load it.
 */
#include "audio_test_support.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

std::string dataPath(const std::string& name) {
    return std::string(TARVO_SOURCE_DIR) + "/tests/data/" + name;
}

// A file that cannot be opened gives an empty result, not an error.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::uint64_t fileSize(const std::string& path) {
    return std::filesystem::file_size(path);
}

// Makes a file of exactly size bytes, with zeros between prefix and suffix. The suffix overwrites
// the last bytes instead of extending the file: with size 4000128 and a 128-byte tag it starts at
// 4000000. size must be at least the length of the suffix.
void writeSparse(const std::string& path, const Bytes& prefix, std::uint64_t size,
                 const Bytes& suffix) {
    writeBytes(path, prefix);
    std::filesystem::resize_file(path, size);
    if (!suffix.empty()) {
        int fd = open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(pwrite(fd, suffix.data(), suffix.size(), off_t(size - suffix.size())),
                  ssize_t(suffix.size()));
        close(fd);
    }
}

Bytes id3v1Bytes(const std::string& title, const std::string& artist, const std::string& album,
                 const std::string& year, const std::string& comment, unsigned char genre) {
    Bytes tag(128, 0);
    // Cuts text at the field width; shorter text leaves the zeros already there, and a full field
    // has no terminator.
    auto put = [&](std::size_t at, const std::string& text, std::size_t size) {
        for (std::size_t i = 0; i < text.size() && i < size; ++i) {
            tag[at + i] = static_cast<unsigned char>(text[i]);
        }
    };
    put(0, "TAG", 3);
    put(3, title, 30);
    put(33, artist, 30);
    put(63, album, 30);
    put(93, year, 4);
    put(97, comment, 30);
    tag[127] = genre;
    return tag;
}

TempDir::TempDir() {
    char pattern[] = "/tmp/tarvo-audio-XXXXXX";
    const char* made = mkdtemp(pattern);
    dir = made != nullptr ? made : "/tmp";
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

// An empty as keeps the sample's own name; an earlier copy of that name is overwritten.
std::string TempDir::copy(const std::string& dataName, const std::string& as) const {
    std::string target = path(as.empty() ? dataName : as);
    std::filesystem::copy_file(dataPath(dataName), target,
                               std::filesystem::copy_options::overwrite_existing);
    return target;
}
