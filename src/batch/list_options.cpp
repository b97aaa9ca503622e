/*
 * Translates between the settings registry and ListOptions, in both directions. The columns,
 * header and footer travel together as one block with a byte for each choice, while auto-size and
 * only-tagged are separate flags. Both functions must keep to the same byte layout; the tag
 * character set is read but not written back.
 */
#include "batch/list_options.h"

#include "settings/setting_ids.h"
#include "settings/settings_registry.h"
#include "settings/tag_codepage.h"

#include <algorithm>

namespace {

// Bytes 13 and 14 of setting 16.
constexpr std::size_t HeaderByte = ColumnCount;
constexpr std::size_t FooterByte = ColumnCount + 1;

} // namespace

bool ListOptions::anyColumn() const {
    return std::any_of(include.begin(), include.end(), [](bool on) { return on; });
}

ListOptions listOptionsFrom(const SettingsRegistry& settings) {
    ListOptions options;
    ULONG length = 0;
    const BYTE* block = settings.getBlock(SettingListInclude, &length);
    // The length is checked before a byte is indexed, so a missing or odd-sized block takes the
    // default branch, where header and footer keep their initial false.
    if (block != nullptr && length == ListIncludeLength) {
        for (std::size_t i = 0; i < ColumnCount; ++i)
            options.include[i] = block[i] != 0;
        options.header = block[HeaderByte] != 0;
        options.footer = block[FooterByte] != 0;
    } else {
        // The bound is inclusive: ColumnPath is the last of the default columns.
        for (std::size_t i = 0; i <= ColumnPath; ++i)
            options.include[i] = true;
    }
    options.autoSize = settings.getFlag(SettingListAutoSize) != 0;
    options.onlyTagged = settings.getFlag(SettingListOnlyTagged) != 0;
    options.tagPage = &tagCodePageOf(settings);
    return options;
}

void storeListOptions(const ListOptions& options, SettingsRegistry& settings) {
    BYTE block[ListIncludeLength] = {};
    for (std::size_t i = 0; i < ColumnCount; ++i)
        block[i] = options.include[i] ? 1 : 0;
    block[HeaderByte] = options.header ? 1 : 0;
    block[FooterByte] = options.footer ? 1 : 0;
    settings.setBlock(SettingListInclude, block, sizeof block);
    settings.setFlag(SettingListAutoSize, options.autoSize ? 1 : 0);
    settings.setFlag(SettingListOnlyTagged, options.onlyTagged ? 1 : 0);
}
