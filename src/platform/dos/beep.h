// DosBeep: a tone of a given pitch and length, through the screen driver.
#pragma once

#include "platform/os2types.h"

// Sounds a tone of frequency hertz for duration milliseconds through the current driver (the
// screen driver plays it or rings the bell; the headless driver records it) and returns when it
// has ended. Returns 0; with no driver installed nothing sounds and the result is 1.
APIRET DosBeep(ULONG frequency, ULONG duration);
