/*
 * Turns a file's name into the attribute's bytes, checks whether a file already holds them, and
 * stores, fetches or removes attribute values. The check and the write both go through
 * longNameText and longNameValue, so they cannot disagree about the expected bytes.
 * readLongNameValue and putLongNameValue bypass that encoding and carry the bytes uninterpreted.
 */
#include "audio/long_name.h"

#include "audio/long_name_value.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

std::string longNameText(const char* path) {
    const char* slash = std::strrchr(path, '/');
    std::string name = slash != nullptr ? slash + 1 : path;
    std::size_t dot = name.rfind('.');
    // The search covers only the part after the last slash, so a dot in a folder name does not
    // count: "a.b/song.tar.gz" gives "song.tar", and ".profile" stays whole.
    if (dot != std::string::npos && dot != 0) {
        name.resize(dot);
    }
    return name;
}

std::vector<unsigned char> longNameValue(const std::string& text) {
    std::size_t length = std::min<std::size_t>(text.size(), 0xFFFF);
    std::vector<unsigned char> value;
    value.reserve(4 + length);
    // Low byte first in both words: "song" becomes FD FF 04 00 and then its four letters.
    value.push_back(EatAscii & 0xFF);
    value.push_back(EatAscii >> 8);
    value.push_back(length & 0xFF);
    value.push_back(length >> 8);
    value.insert(value.end(), text.begin(), text.begin() + std::ptrdiff_t(length));
    return value;
}

bool longNameRecorded(const char* path) {
    std::vector<unsigned char> wanted = longNameValue(longNameText(path));
    // The spare byte exposes a longer value: one byte too many changes the returned size, and more
    // than that fails with ERANGE.
    std::vector<unsigned char> held(wanted.size() + 1);
    ssize_t size = lgetxattr(path, LongNameAttribute, held.data(), held.size());
    return size == ssize_t(wanted.size()) && std::equal(wanted.begin(), wanted.end(), held.begin());
}

bool writeLongName(const char* path) {
    std::vector<unsigned char> value = longNameValue(longNameText(path));
    // On what was renamed: a link itself, never the file it names (which kept its name).
    return lsetxattr(path, LongNameAttribute, value.data(), value.size(), 0) == 0;
}

LongNameValue readLongNameValue(const char* path) {
    LongNameValue value;
    ssize_t size = lgetxattr(path, LongNameAttribute, nullptr, 0);
    // The attribute may grow between the two calls: ask again with the new size.
    while (size >= 0) {
        value.bytes.resize(std::size_t(size));
        ssize_t read = lgetxattr(path, LongNameAttribute, value.bytes.data(), value.bytes.size());
        if (read >= 0) {
            // The value may also have shrunk since its size was asked, so the unused tail is cut
            // off.
            value.bytes.resize(std::size_t(read));
            value.present = true;
            return value;
        }
        if (errno != ERANGE) {
            break;
        }
        size = lgetxattr(path, LongNameAttribute, nullptr, 0);
    }
    return {};
}

int putLongNameValue(const char* path, const LongNameValue& value) {
    if (value.present) {
        return lsetxattr(path, LongNameAttribute, value.bytes.data(), value.bytes.size(), 0) == 0
                   ? 0
                   : errno;
    }
    if (lremovexattr(path, LongNameAttribute) == 0 || errno == ENODATA) {
        return 0;
    }
    // A file system without user attributes (or a link, where Linux keeps none) has none to
    // remove.
    return errno == ENOTSUP || errno == EPERM ? 0 : errno;
}
