// Helpers of the audio tests: the sample files, a scratch directory, whole-file bytes, and a
// fixture with a scratch directory. The audio room shows nothing, so no driver is needed.
#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Path of a file of tests/data.
std::string dataPath(const std::string& name);
Bytes readBytes(const std::string& path);
void writeBytes(const std::string& path, const Bytes& bytes);
std::uint64_t fileSize(const std::string& path);
// A file of size bytes that starts with prefix and ends with suffix (zeros between, sparse).
void writeSparse(const std::string& path, const Bytes& prefix, std::uint64_t size,
                 const Bytes& suffix = {});
// ID3v1 trailer bytes: "TAG", the texts in their fields (NUL padded), comment, genre.
Bytes id3v1Bytes(const std::string& title, const std::string& artist, const std::string& album,
                 const std::string& year, const std::string& comment, unsigned char genre);

// A fresh directory under /tmp, removed with its files at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string path(const std::string& name) const { return dir + "/" + name; }
    // Copies a file of tests/data into the directory; returns its path there.
    std::string copy(const std::string& dataName, const std::string& as = "") const;

private:
    std::string dir;
};

class AudioTest : public ::testing::Test {
protected:
    TempDir temp;
};
