// DosBeep: a tone of a given pitch and length.
#pragma once

#include "platform/os2types.h"

// Sounds a tone of frequency hertz for duration milliseconds through the current sound
// (platform/dos/sound.h) and returns when it has ended. Returns 0; with no sound installed
// nothing sounds and the result is 1.
APIRET DosBeep(ULONG frequency, ULONG duration);
