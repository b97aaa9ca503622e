/*
 * Lists the profile and its settings as one text, built up in a string and written in a single
 * call at the end. The arguments are checked and applied first, because the registry is
 * constructed on the path that profilePath returns at that moment. The registry is opened
 * read-only, and typedValue picks the getter that matches each setting's type.
 */
#include "cli/settings_command.h"

#include "base/options.h"
#include "cli/cli_report.h"
#include "cli/profile_options.h"
#include "cli/standard_output.h"
#include "platform/prf/profile_format.h"
#include "settings/app_settings.h"
#include "settings/setting.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

#include <string>
#include <vector>

namespace {

std::string hexBytes(const BYTE* bytes, ULONG length) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (ULONG i = 0; i < length; ++i) {
        // The high four bits go first, so the byte 0x4F becomes "4F"; a length of 0 gives an empty
        // text.
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
    return out;
}

// "type value" of one setting.
std::string typedValue(const SettingsRegistry& registry, const Setting& s) {
    switch (s.type) {
    case SettingTypeFlag:
        return "flag " + std::to_string(registry.getFlag(s.id));
    case SettingTypeInt:
        return "integer " + std::to_string(registry.getInt(s.id));
    case SettingTypeString:
        return "string " + quoteProfileText(registry.getString(s.id));
    case SettingTypeBlock: {
        ULONG length = 0;
        // getBlock fills in length, so it has to run before hexBytes uses that value.
        const BYTE* bytes = registry.getBlock(s.id, &length);
        return "block " + hexBytes(bytes, length);
    }
    default:
        return "unknown";
    }
}

} // namespace

int runSettingsCommand(int argc, char** argv) {
    std::vector<std::string> options(argv + 1, argv + argc);
    for (const std::string& option : options) {
        if (!isProfileOption(option))
            return usageError("settings takes only -iDIR");
    }
    // Must stay ahead of the registry below, or profilePath would answer without the -i options.
    applyProfileOptions(options);
    SettingsRegistry registry(appSettingList(), profilePath(), ExpectedProfileVersion,
                              ProfileAccess::ReadOnly);
    // Through the one writer of standard output, which tells a failure by its first reason.
    std::string out = std::string("profile ") + registry.profileFile() + "\n";
    out += "openStatus " + std::to_string(registry.openStatus()) + " " +
           openStatusName(registry.openStatus()) +
           (registry.openStatus() == NewProfile ? " (no file; none created)" : "") + "\n";
    out += "profileVersion " + std::to_string(registry.profileVersion()) + "\n";
    // The list carries no count; a null pointer ends it.
    for (Setting* const* s = registry.settingList(); *s != nullptr; ++s)
        out += std::to_string((*s)->id) + " " + (*s)->section + "/" + (*s)->key + " " +
               typedValue(registry, **s) + "\n";
    writeToStandardOutput(out);
    // A profile that does not exist yet (NewProfile) counts as success; only OpenFailed fails, and
    // the listing has been written by then.
    return registry.openStatus() == OpenFailed ? ExitFailure : ExitSuccess;
}
