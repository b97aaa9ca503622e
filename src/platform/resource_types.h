// Resource types of resource libraries (DosGetResource, the resource compiler). The values are
// this system's own; they are stored in library files, so they never change.
#pragma once

#include "platform/os2types.h"

constexpr ULONG RT_POINTER = 1;
constexpr ULONG RT_BITMAP = 2;
constexpr ULONG RT_MENU = 3;
constexpr ULONG RT_DIALOG = 4;
constexpr ULONG RT_STRING = 5;
constexpr ULONG RT_ACCELTABLE = 6;
constexpr ULONG RT_HELPTABLE = 7;
constexpr ULONG RT_HELPSUBTABLE = 8;
