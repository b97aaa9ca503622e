#include "audio/genre_list.h"

#include "base/trim.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens name for reading, only a regular file: a directory fails with EISDIR, a FIFO or a
// device with EINVAL. O_NONBLOCK: the open of a FIFO must not wait for a writer.
std::FILE* openGenresFile(const char* name) {
    int fd = open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        int error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = error;
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "r");
    if (file == nullptr) {
        int error = errno;
        close(fd);
        errno = error;
    }
    return file;
}

enum class LineRead { Line, LastLine, End };

// Reads one line of at most GenreLineLength characters (without its LF) into line, which
// holds GenreLineLength + 1 bytes. A longer line gives its first part and LastLine.
LineRead readGenreLine(std::FILE* file, char* line) {
    int length = 0;
    int c = std::getc(file);
    if (c == EOF) {
        return LineRead::End;
    }
    while (c != EOF && c != '\n') {
        // Reached only with a further character in hand, so exactly 256 characters followed by LF
        // still count as a whole Line.
        if (length == GenreLineLength) {
            line[length] = '\0';
            return LineRead::LastLine;
        }
        line[length++] = char(c);
        c = std::getc(file);
    }
    line[length] = '\0';
    return LineRead::Line;
}

bool isWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// True when text[0, length) is only decimal digits (also when empty); number is their value
// modulo 65536.
bool parseNumber(const char* text, std::size_t length, USHORT& number) {
    unsigned value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        // Masking at each digit keeps the product within unsigned, however many digits follow.
        value = (value * 10 + unsigned(text[i] - '0')) & 0xFFFF;
    }
    number = USHORT(value);
    return true;
}

std::unique_ptr<char[]> copyOf(const char* name) {
    std::size_t size = std::strlen(name) + 1;
    auto copy = std::make_unique<char[]>(size);
    std::memcpy(copy.get(), name, size);
    return copy;
}

} // namespace

GenresReadResult GenreList::readFile(const char* fileName, const char* programDirectory) {
    const char* name = fileName != nullptr ? fileName : "";
    std::FILE* file = openGenresFile(name);
    int error = file == nullptr ? errno : 0;
    if (file == nullptr) {
        std::string besideProgram = std::string(programDirectory ? programDirectory : "") + name;
        file = openGenresFile(besideProgram.c_str());
        // What stands at the name given (a FIFO, a folder ...) tells more than a file that is
        // missing beside the program as well.
        if (file == nullptr && (error == ENOENT || errno != ENOENT))
            error = errno;
    }
    GenresReadResult result;
    if (file == nullptr) {
        result.state = GenresFileState::NotOpened;
        result.error = error;
        return result;
    }
    result.duplicates = readFrom(file);
    std::fclose(file);
    return result;
}

std::vector<DuplicateGenre> GenreList::readFrom(std::FILE* file) {
    std::vector<DuplicateGenre> duplicates;
    char line[GenreLineLength + 1];
    while (count < GenreSlots) {
        LineRead result = readGenreLine(file, line);
        if (result == LineRead::End) {
            break;
        }
        // Comments and blank lines count too, so a reported number matches the file's line.
        ++lineNumber;
        USHORT number = 0;
        if (!readLine(line, number)) {
            duplicates.push_back({number, lineNumber});
        }
        if (result == LineRead::LastLine) {
            break;
        }
    }
    return duplicates;
}

bool GenreList::readLine(char* line, USHORT& number) {
    if (line[0] == '#') {
        return true;
    }
    // Trimmed first, so that the empty lines of a DOS file ("\r") are ignored as well.
    trimTrailingSpace(line);
    if (line[0] == '\0') {
        return true;
    }
    const char* space = std::strchr(line, ' ');
    // In "17 Rock" the text before the space gives 17; "80s Hits" fails at the s and is stored
    // whole as an unnumbered name.
    if (space != nullptr && parseNumber(line, std::size_t(space - line), number)) {
        const char* name = space;
        while (isWhiteSpace(*name)) {
            ++name;
        }
        // addAt returns 256 both for a taken number and for one out of range. Only the former is a
        // duplicate, so "300 Rock" is dropped without a report.
        return addAt(name, number) != GenreSlots || number >= GenreSlots;
    }
    addNext(line);
    return true;
}

const char* GenreList::nameOf(USHORT number) const {
    return number < GenreSlots ? names[number].get() : nullptr;
}

USHORT GenreList::addAt(const char* name, USHORT number) {
    if (number >= GenreSlots) {
        return GenreSlots;
    }
    if (names[number]) {
        return GenreSlots;
    }
    names[number] = copyOf(name);
    ++count;
    if (number == nextFree) {
        advanceNextFree();
    }
    return number;
}

USHORT GenreList::addNext(const char* name) {
    if (nextFree >= GenreSlots) {
        return GenreSlots;
    }
    USHORT number = nextFree;
    names[number] = copyOf(name);
    ++count;
    advanceNextFree();
    return number;
}

void GenreList::advanceNextFree() {
    // Slots ahead may already be filled by addAt: with 1 and 2 taken, storing 0 moves nextFree to
    // 3.
    while (nextFree < GenreSlots && names[nextFree]) {
        ++nextFree;
    }
}

USHORT GenreList::numberOf(const char* name) const {
    if (name == nullptr) {
        return GenreSlots;
    }
    USHORT caseless = GenreSlots;
    for (USHORT number = 0; number < GenreSlots; ++number) {
        const char* known = names[number].get();
        if (known == nullptr) {
            continue;
        }
        if (std::strcmp(known, name) == 0) {
            return number;
        }
        // Remembers the first caseless match while the search for an exact one goes on: with
        // "rock" at 3 and "Rock" at 17, "Rock" gives 17 and "ROCK" gives 3.
        if (caseless == GenreSlots && strcasecmp(known, name) == 0) {
            caseless = number;
        }
    }
    return caseless;
}
