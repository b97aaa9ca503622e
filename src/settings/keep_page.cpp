// The keep page (dialog 42): which tag fields run on from one file to the next (setting 11)
// and the keep rules' switches (settings 12 to 14). While the master switch 99 is off, the
// controls of the rules are disabled.
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/notebook_ids.h"
#include "settings/notebook_page.h"
#include "settings/setting_ids.h"
#include "settings/settings_notebook.h"

#include <array>
#include <cstring>

namespace {

// Check boxes 90 to 95 are the six 32-bit little-endian elements of setting 11.
constexpr int FieldCount = 6;
using KeepBlock = std::array<BYTE, KeepInfoLength>;

constexpr nb::FlagBox Rules[] = {{nb::IdKeepAdjustTrack, SettingKeepAdjustTrack},
                                 {nb::IdKeepOnlyIfMissing, SettingKeepOnlyIfMissing}};

// The controls that follow the master switch, in this order.
constexpr USHORT EnablingList[] = {
    90, 91, 92, 93, 94, 95, nb::IdKeepFrame, nb::IdKeepAdjustTrack, nb::IdKeepOnlyIfMissing};

// Setting 11 as it is held; all zero when it holds no block of its length.
KeepBlock keepBlock(const AppSettings& settings) {
    KeepBlock block = {};
    ULONG length = 0;
    const BYTE* bytes = settings.getBlock(SettingKeepInfo, &length);
    if (bytes != nullptr && length == KeepInfoLength)
        std::memcpy(block.data(), bytes, block.size());
    return block;
}

ULONG element(const KeepBlock& block, int index) {
    const BYTE* at = block.data() + 4 * index;
    return ULONG(at[0]) | ULONG(at[1]) << 8 | ULONG(at[2]) << 16 | ULONG(at[3]) << 24;
}

void setElement(KeepBlock& block, int index, ULONG value) {
    for (int byte = 0; byte < 4; ++byte)
        block[std::size_t(4 * index + byte)] = BYTE(value >> (8 * byte));
}

void refresh(HWND page, const AppSettings& settings) {
    const KeepBlock block = keepBlock(settings);
    for (int i = 0; i < FieldCount; ++i)
        nb::setCheck(page, USHORT(nb::IdKeepTitle + i), element(block, i) != 0);
    nb::refreshFlags(page, settings, Rules);
    // The click turns the switch to the setting's value and tells the page, which then
    // enables or disables the rules.
    nb::setCheck(page, nb::IdKeepTagInfo, !settings.getFlag(SettingKeepTagInfo));
    nb::clickControl(page, nb::IdKeepTagInfo);
}

void store(HWND page, AppSettings& settings) {
    KeepBlock block = keepBlock(settings);
    for (int i = 0; i < FieldCount; ++i)
        setElement(block, i, ULONG(nb::queryCheck(page, USHORT(nb::IdKeepTitle + i))));
    settings.setBlock(SettingKeepInfo, block.data(), ULONG(block.size()));
    nb::storeFlags(page, settings, Rules);
    settings.setFlag(SettingKeepTagInfo, nb::queryCheck(page, nb::IdKeepTagInfo));
}

void control(HWND page, USHORT id, USHORT) {
    if (id != nb::IdKeepTagInfo)
        return;
    const bool on = nb::queryCheck(page, nb::IdKeepTagInfo) != 0;
    for (USHORT rule : EnablingList)
        nb::enableControl(page, rule, on);
}

constexpr nb::PageSteps Steps = {nullptr, refresh, store, nullptr, control};

} // namespace

MRESULT keepPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return nb::pageProcedure(Steps, page, msg, mp1, mp2);
}
