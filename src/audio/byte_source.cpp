/*
 * Both readers report the end of the data as a short count; the file reader repeats pread until
 * the request is filled, reaches the end or fails.
 */
#include "audio/byte_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>

std::size_t FdSource::readAt(std::uint64_t offset, void* out, std::size_t size) {
    if (offset > std::uint64_t(std::numeric_limits<off_t>::max())) {
        return 0;
    }
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = pread(fd, static_cast<char*>(out) + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += std::size_t(n);
    }
    return done;
}

std::size_t MemorySource::readAt(std::uint64_t offset, void* out, std::size_t count) {
    if (offset >= size) {
        return 0;
    }
    // offset is below size here, so the subtraction cannot wrap: offset 90 of 100 leaves 10.
    std::size_t n = std::min<std::uint64_t>(count, size - offset);
    std::memcpy(out, data + offset, n);
    return n;
}
