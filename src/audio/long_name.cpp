#include "audio/long_name.h"

#include <algorithm>
#include <cstring>
#include <sys/xattr.h>

std::string longNameText(const char* path) {
    const char* slash = std::strrchr(path, '/');
    std::string name = slash != nullptr ? slash + 1 : path;
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot != 0) {
        name.resize(dot);
    }
    return name;
}

std::vector<unsigned char> longNameValue(const std::string& text) {
    std::size_t length = std::min<std::size_t>(text.size(), 0xFFFF);
    std::vector<unsigned char> value;
    value.reserve(4 + length);
    value.push_back(EatAscii & 0xFF);
    value.push_back(EatAscii >> 8);
    value.push_back(length & 0xFF);
    value.push_back(length >> 8);
    value.insert(value.end(), text.begin(), text.begin() + std::ptrdiff_t(length));
    return value;
}

bool longNameRecorded(const char* path) {
    std::vector<unsigned char> wanted = longNameValue(longNameText(path));
    std::vector<unsigned char> held(wanted.size() + 1);
    ssize_t size = lgetxattr(path, LongNameAttribute, held.data(), held.size());
    return size == ssize_t(wanted.size()) && std::equal(wanted.begin(), wanted.end(), held.begin());
}

bool writeLongName(const char* path) {
    std::vector<unsigned char> value = longNameValue(longNameText(path));
    // On what was renamed: a link itself, never the file it names (which kept its name).
    return lsetxattr(path, LongNameAttribute, value.data(), value.size(), 0) == 0;
}
