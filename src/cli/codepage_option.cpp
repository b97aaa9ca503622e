/*
 * Settles the character set by precedence: the option, then settings the caller has already read,
 * then a profile opened here for this one question. Only the option can yield nullptr, since the
 * other two take the address of a reference.
 */
#include "cli/codepage_option.h"

#include "base/options.h"
#include "platform/codepage/code_pages.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"
#include "settings/tag_codepage.h"

namespace {

std::string knownNames() {
    std::string names;
    for (const CodePage& page : codePages())
        names += (names.empty() ? "" : ", ") + std::string(page.name);
    return names;
}

} // namespace

const CodePage* commandCodePage(const CommandLine& line, const SettingsRegistry* settings,
                                std::string& message) {
    if (auto found = line.values.find(CodePageOption); found != line.values.end()) {
        const CodePage* page = findCodePage(found->second);
        // The null page is returned as it is; message then lists the known names, such as "A, B",
        // with the unknown one after them.
        if (page == nullptr)
            message = std::string(CodePageOption) + " takes a character set: " + knownNames() +
                      "; unknown: " + found->second;
        return page;
    }
    if (settings != nullptr)
        return &tagCodePageOf(*settings);
    SettingsRegistry profile(appSettingList(), profilePath(), ExpectedProfileVersion,
                             ProfileAccess::ReadOnly);
    return &tagCodePageOf(profile);
}
