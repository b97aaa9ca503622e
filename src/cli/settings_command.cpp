/*
 * Prints the chosen profile and the value of every registered setting as plain text. The options
 * are checked and applied first, because they decide which file profilePath names; a read-only
 * registry is then opened on it. The registry answers everything after that: the file's name,
 * status and version, then each setting, which typedValue reads with the getter for its type.
 */
#include "cli/settings_command.h"

#include "base/options.h"
#include "cli/cli_report.h"
#include "cli/profile_options.h"
#include "platform/prf/profile_format.h"
#include "settings/app_settings.h"
#include "settings/setting.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string hexBytes(const BYTE* bytes, ULONG length) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (ULONG i = 0; i < length; ++i) {
        // The high half of the byte goes first, so 0xA7 gives "A7" and each byte takes two digits.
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
        // getBlock sets length, which alone bounds the bytes read.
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
        // All words are checked before any is applied, so one wrong word leaves the profile choice
        // untouched.
        if (!isProfileOption(option))
            return usageError("settings takes only -iDIR");
    }
    applyProfileOptions(options);
    SettingsRegistry registry(appSettingList(), profilePath(), ExpectedProfileVersion,
                              ProfileAccess::ReadOnly);
    std::printf("profile %s\n", registry.profileFile());
    std::printf("openStatus %ld %s%s\n", static_cast<long>(registry.openStatus()),
                openStatusName(registry.openStatus()),
                registry.openStatus() == NewProfile ? " (no file; none created)" : "");
    std::printf("profileVersion %lu\n", static_cast<unsigned long>(registry.profileVersion()));
    // The list ends with a null pointer, not a count.
    for (Setting* const* s = registry.settingList(); *s != nullptr; ++s) {
        std::printf("%u %s/%s %s\n", unsigned((*s)->id), (*s)->section, (*s)->key,
                    typedValue(registry, **s).c_str());
    }
    std::fflush(stdout);
    return registry.openStatus() == OpenFailed ? ExitFailure : ExitSuccess;
}
