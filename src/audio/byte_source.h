// Positioned reads from a file descriptor or a memory block, so that the parsers of this room
// run the same way over a file and over a fuzzer's input. Internal to the audio room.
#pragma once

#include <cstddef>
#include <cstdint>

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes at offset into out; returns the count read (0 at the end of the
    // data or on an error). Never writes more than size bytes.
    virtual std::size_t readAt(std::uint64_t offset, void* out, std::size_t size) = 0;
};

// Reads with pread(2); the descriptor stays owned by the caller.
class FdSource final : public ByteSource {
public:
    explicit FdSource(int fd) : fd(fd) {}
    std::size_t readAt(std::uint64_t offset, void* out, std::size_t size) override;

private:
    int fd;
};

// Reads from a block of memory that outlives the source.
class MemorySource final : public ByteSource {
public:
    MemorySource(const void* data, std::size_t size)
        : data(static_cast<const std::uint8_t*>(data)), size(size) {}
    std::size_t readAt(std::uint64_t offset, void* out, std::size_t count) override;

private:
    const std::uint8_t* data;
    std::size_t size;
};
