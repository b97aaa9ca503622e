// What setting 37 (Extras/TagId3v2Files) makes of files that also have an ID3v2 tag, as the
// audio room takes it.
#pragma once

#include "audio/audio_file.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

// Tagged while the setting is on, else Locked.
inline Id3v2Files id3v2FilesOf(const SettingsRegistry& settings) {
    return settings.getFlag(SettingTagId3v2Files) != 0 ? Id3v2Files::Tagged : Id3v2Files::Locked;
}
