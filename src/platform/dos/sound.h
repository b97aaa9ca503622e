// What DosBeep sounds through. The drivers of the window model supply one (the screen driver
// plays a tone or rings the bell, the headless driver records the beep); a program without a
// driver has none.
#pragma once

#include "platform/os2types.h"

class Sound {
public:
    virtual ~Sound() = default;
    // Sounds a tone of frequency hertz for duration milliseconds; returns when it has ended.
    virtual void beep(ULONG frequency, ULONG duration) = 0;
};

// The sound in use, or nullptr; the caller keeps ownership.
Sound* currentSound();
void setCurrentSound(Sound* sound);
