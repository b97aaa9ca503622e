/*
 * Forwards a tone request to the current sound, if there is one.
 */
#include "platform/dos/beep.h"

#include "platform/dos/sound.h"

APIRET DosBeep(ULONG frequency, ULONG duration) {
    Sound* sound = currentSound();
    if (sound == nullptr)
        return 1;
    sound->beep(frequency, duration);
    return 0;
}
