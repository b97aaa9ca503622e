/*
 * Picks the ID3v2 choice from the first source that has it: the command's option, the caller's
 * settings, then the profile.
 */
#include "cli/id3v2_option.h"

#include "base/options.h"
#include "batch/id3v2_files.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

Id3v2Files commandId3v2Files(const CommandLine& line, const SettingsRegistry* settings) {
    if (line.flags.count(Id3v2FilesOption) != 0)
        return Id3v2Files::Tagged;
    if (settings != nullptr)
        return id3v2FilesOf(*settings);
    // Reached only when both are absent, so other calls never open the profile.
    SettingsRegistry profile(appSettingList(), profilePath(), ExpectedProfileVersion,
                             ProfileAccess::ReadOnly);
    return id3v2FilesOf(profile);
}
