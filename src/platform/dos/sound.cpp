/*
 * Holds one program-wide pointer, null until set; nothing here deletes it.
 */
#include "platform/dos/sound.h"

namespace {
Sound* installedSound = nullptr;
}

Sound* currentSound() {
    return installedSound;
}

void setCurrentSound(Sound* sound) {
    installedSound = sound;
}
