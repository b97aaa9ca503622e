// Genre names by number, read once from the genres file.
#pragma once

#include "platform/os2types.h"

#include <array>
#include <cstdio>
#include <memory>

// Number of genre entries; also the "none" result of addAt/addNext.
constexpr USHORT GenreSlots = 256;
// Longest line of the genres file that is taken whole.
constexpr int GenreLineLength = 256;

class GenreList {
public:
    // An empty list.
    GenreList() = default;
    // Reads fileName, else programDirectory + fileName. When neither opens, shows an error
    // (ResourceStrings 1 and 2, with the name as given and errno) and stays empty.
    explicit GenreList(const char* fileName);

    // Reads genre lines from an open file until its end, a line longer than GenreLineLength
    // (its first part is still used) or 256 names. Duplicate numbers are reported with
    // showError (ResourceStrings 1 and 102: number, lineNumber) and ignored.
    void readFrom(std::FILE* file);

    // The name of number, or nullptr when number is 256 or above or has no name.
    const char* nameOf(USHORT number) const;
    // Stores a copy of name as number. Returns number, or 256 when nothing was stored (number
    // 256 or above: silently; taken: with the duplicate message).
    USHORT addAt(const char* name, USHORT number);
    // Stores a copy of name at nextFree. Returns the number used, or 256 when none is free.
    USHORT addNext(const char* name);

    USHORT count = 0;      // names stored
    USHORT lineNumber = 0; // genres-file line read last (1 = first line)
    USHORT nextFree = 0;   // number the next unnumbered name gets; 256 when none is free

private:
    void advanceNextFree();
    void readLine(char* line);
    std::array<std::unique_ptr<char[]>, GenreSlots> names;
};

// The process-wide genre list that name templates and displays use; nullptr until one is set
// (every genre then has no name). The owner (the application, tarvo-cli) sets and clears it.
const GenreList* currentGenreList();
void setCurrentGenreList(const GenreList* list);
