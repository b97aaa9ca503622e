// Genre names by number, read once from the genres file.
#pragma once

#include "platform/os2types.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

// Number of genre entries; also the "none" result of addAt, addNext and numberOf.
constexpr USHORT GenreSlots = 256;
// Longest line of the genres file that is taken whole.
constexpr int GenreLineLength = 256;

// A line of the genres file that defined a number already taken; the first definition stays.
struct DuplicateGenre {
    USHORT number;
    USHORT lineNumber; // 1 = first line
    bool operator==(const DuplicateGenre&) const = default;
};

enum class GenresFileState {
    Read,      // the file was opened and read
    NotOpened, // it opened neither at the name given nor beside the program (error)
};

struct GenresReadResult {
    GenresFileState state = GenresFileState::Read;
    int error = 0; // NotOpened: errno of the last open tried, unless the name given failed
                   // otherwise than missing while the one beside the program is missing
    std::vector<DuplicateGenre> duplicates; // in the order of their lines
};

class GenreList {
public:
    // An empty list.
    GenreList() = default;

    // Reads fileName, else programDirectory + fileName (programDirectory ends with "/" or is
    // empty); only a regular file is read: a directory, a FIFO or a device counts as not
    // opened (EISDIR, EINVAL), and is never waited for. Without a file the list stays as it is.
    GenresReadResult readFile(const char* fileName, const char* programDirectory);
    // Reads genre lines from an open file until its end, a line longer than GenreLineLength
    // (its first part is still used) or 256 names. Lines that define a number already taken
    // are ignored and returned.
    std::vector<DuplicateGenre> readFrom(std::FILE* file);

    // The name of number, or nullptr when number is 256 or above or has no name.
    const char* nameOf(USHORT number) const;
    // The number of the genre called name: one named exactly so, else the first whose name
    // differs only in the case of ASCII letters; GenreSlots (256) when none.
    USHORT numberOf(const char* name) const;
    // Stores a copy of name as number. Returns number, or 256 when nothing was stored (number
    // 256 or above, or already taken).
    USHORT addAt(const char* name, USHORT number);
    // Stores a copy of name at nextFree. Returns the number used, or 256 when none is free.
    USHORT addNext(const char* name);

    USHORT count = 0;      // names stored
    USHORT lineNumber = 0; // genres-file line read last (1 = first line)
    USHORT nextFree = 0;   // number the next unnumbered name gets; 256 when none is free

private:
    void advanceNextFree();
    // Treats one line; false when it defined a number already taken (number is set then).
    bool readLine(char* line, USHORT& number);
    std::array<std::unique_ptr<char[]>, GenreSlots> names;
};
