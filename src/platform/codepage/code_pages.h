// The code pages (character sets) that texts of outside origin, such as ID3 version 1 tags,
// can be read and written in: each with its number, its name and a name for menus.
#pragma once

#include "platform/os2types.h"

#include <cstddef>
#include <span>
#include <string_view>

struct CodePage {
    ULONG number;            // as OS/2 numbers code pages: 819 ISO-8859-1 ... 1208 UTF-8
    const char* name;        // as settings and the command line name it: "ISO-8859-1"
    const char* displayName; // as a menu shows it: "Western European (ISO-8859-1)"
    const char* iconvName;   // as iconv (glibc) names it
    bool singleByte;         // every character is one byte
};

inline constexpr ULONG CodePageUtf8 = 1208;
inline constexpr ULONG CodePageLatin1 = 819;

// Every code page, in the order a menu lists them (Western European first, UTF-8 last). The
// conversions take only these entries (as findCodePage gives them), never copies.
std::span<const CodePage> codePages();
// The position of one of codePages() in that list.
std::size_t codePageIndex(const CodePage& page);

// The code page of a name, compared without regard to case: its name, its iconv name or a
// usual other name ("latin1", "cp1252", "sjis"). nullptr when none has that name.
const CodePage* findCodePage(std::string_view name);
// The code page of a number, or nullptr.
const CodePage* findCodePage(ULONG number);
