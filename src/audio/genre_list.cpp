#include "audio/genre_list.h"

#include "base/globals.h"
#include "base/resource_string.h"
#include "app/show_error.h"
#include "base/trim.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// String ids of the messages shown here.
constexpr ULONG CaptionGenres = 1;
constexpr ULONG TextCannotOpenGenres = 2;
constexpr ULONG TextDuplicateGenre = 102;

const GenreList* processGenreList = nullptr;

// Opens name for reading; a directory counts as a failure (EISDIR).
std::FILE* openGenresFile(const char* name) {
    std::FILE* file = std::fopen(name, "r");
    if (file == nullptr) {
        return nullptr;
    }
    struct stat status;
    if (fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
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

GenreList::GenreList(const char* fileName) {
    const char* name = fileName != nullptr ? fileName : "";
    std::FILE* file = openGenresFile(name);
    if (file == nullptr) {
        std::string besideProgram = std::string(programDirectory) + name;
        file = openGenresFile(besideProgram.c_str());
    }
    if (file == nullptr) {
        int error = errno;
        showError(ResourceString(CaptionGenres).text, ResourceString(TextCannotOpenGenres).text,
                  name, error);
        return;
    }
    readFrom(file);
    std::fclose(file);
}

void GenreList::readFrom(std::FILE* file) {
    char line[GenreLineLength + 1];
    while (count < GenreSlots) {
        LineRead result = readGenreLine(file, line);
        if (result == LineRead::End) {
            return;
        }
        ++lineNumber;
        readLine(line);
        if (result == LineRead::LastLine) {
            return;
        }
    }
}

void GenreList::readLine(char* line) {
    if (line[0] == '#') {
        return;
    }
    // Trimmed first, so that the empty lines of a DOS file ("\r") are ignored as well.
    trimTrailingSpace(line);
    if (line[0] == '\0') {
        return;
    }
    const char* space = std::strchr(line, ' ');
    USHORT number = 0;
    if (space != nullptr && parseNumber(line, std::size_t(space - line), number)) {
        const char* name = space;
        while (isWhiteSpace(*name)) {
            ++name;
        }
        addAt(name, number);
    } else {
        addNext(line);
    }
}

const char* GenreList::nameOf(USHORT number) const {
    return number < GenreSlots ? names[number].get() : nullptr;
}

USHORT GenreList::addAt(const char* name, USHORT number) {
    if (number >= GenreSlots) {
        return GenreSlots;
    }
    if (names[number]) {
        showError(ResourceString(CaptionGenres).text, ResourceString(TextDuplicateGenre).text,
                  int(number), int(lineNumber));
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
    while (nextFree < GenreSlots && names[nextFree]) {
        ++nextFree;
    }
}

const GenreList* currentGenreList() {
    return processGenreList;
}

void setCurrentGenreList(const GenreList* list) {
    processGenreList = list;
}
