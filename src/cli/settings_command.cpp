#include "cli/settings_command.h"

#include "base/globals.h"
#include "base/options.h"
#include "cli/cli_report.h"
#include "platform/prf/profile_format.h"
#include "settings/app_settings.h"
#include "settings/setting.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

#include <cstdio>
#include <string>
#include <strings.h>
#include <vector>

namespace {

std::string hexBytes(const BYTE* bytes, ULONG length) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (ULONG i = 0; i < length; ++i) {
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
        const BYTE* bytes = registry.getBlock(s.id, &length);
        return "block " + hexBytes(bytes, length);
    }
    default:
        return "unknown";
    }
}

// Sets profileDirectory from the -i options by the program's own rules; false for any other
// argument.
bool applyProfileOptions(int argc, char** argv) {
    std::string argv0 = std::string(programDirectory) + "tarvo-cli";
    std::vector<char*> arguments{argv0.data()};
    for (int i = 1; i < argc; ++i) {
        if (strncasecmp(argv[i], "-i", 2) != 0) {
            return false;
        }
        arguments.push_back(argv[i]);
    }
    arguments.push_back(nullptr);
    parseOptions(static_cast<int>(arguments.size() - 1), arguments.data());
    return true;
}

} // namespace

int runSettingsCommand(int argc, char** argv) {
    if (!applyProfileOptions(argc, argv)) {
        return usageError("settings takes only -iDIR");
    }
    SettingsRegistry registry(appSettingList(), profilePath(), ExpectedProfileVersion,
                              ProfileAccess::ReadOnly);
    std::printf("profile %s\n", registry.profileFile());
    std::printf("openStatus %ld %s%s\n", static_cast<long>(registry.openStatus()),
                openStatusName(registry.openStatus()),
                registry.openStatus() == NewProfile ? " (no file; none created)" : "");
    std::printf("profileVersion %lu\n", static_cast<unsigned long>(registry.profileVersion()));
    for (Setting* const* s = registry.settingList(); *s != nullptr; ++s) {
        std::printf("%u %s/%s %s\n", unsigned((*s)->id), (*s)->section, (*s)->key,
                    typedValue(registry, **s).c_str());
    }
    std::fflush(stdout);
    return registry.openStatus() == OpenFailed ? ExitFailure : ExitSuccess;
}
