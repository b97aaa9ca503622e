/*
 * Converts between the stored code page name and its CodePage entry.
 */
#include "settings/tag_codepage.h"

#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

const CodePage& tagCodePageOf(const SettingsRegistry& settings) {
    const CodePage* page = findCodePage(settings.getString(SettingTagCodepage));
    // The Latin-1 result is dereferenced unchecked, so findCodePage must know CodePageLatin1.
    return page != nullptr ? *page : *findCodePage(CodePageLatin1);
}

void setTagCodePage(SettingsRegistry& settings, const CodePage& page) {
    settings.setString(SettingTagCodepage, page.name);
}
