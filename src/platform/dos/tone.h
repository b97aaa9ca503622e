// The tone of DosBeep on a desktop: a sine played through the sound system's player.
#pragma once

#include "platform/os2types.h"

#include <string>
#include <vector>

// 16-bit signed mono samples of a sine of frequency Hz lasting duration ms at rate samples a
// second, faded in and out over a few milliseconds so that it does not click.
std::vector<short> sineSamples(ULONG frequency, ULONG duration, int rate);

// Plays the tone with the first of aplay or paplay found on PATH and returns when it has
// ended; false when neither is there, it cannot be started or it fails (no sound card ...),
// so the caller can ring the bell instead. Any thread may play it.
bool playTone(ULONG frequency, ULONG duration);
