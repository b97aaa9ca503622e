// The typed accessors of the registry: each acts only on a setting of its own type.
#include "settings/setting.h"
#include "settings/settings_registry.h"

namespace {

// The type code justifies the cast: each setting class passes its own code to the base
// constructor. T and type must therefore be given as a matching pair. An unknown id and a wrong
// type both give nullptr, on which getters return an empty result and setters do nothing.
template <class T> T* findTyped(const SettingsRegistry& registry, USHORT id, USHORT type) {
    Setting* s = registry.find(id);
    return s != nullptr && s->type == type ? static_cast<T*>(s) : nullptr;
}

} // namespace

LONG SettingsRegistry::getFlag(USHORT id) const {
    auto* s = findTyped<BoolSetting>(*this, id, SettingTypeFlag);
    return s ? s->value : 0;
}

void SettingsRegistry::setFlag(USHORT id, LONG value) {
    if (auto* s = findTyped<BoolSetting>(*this, id, SettingTypeFlag)) {
        s->value = value;
    }
}

void SettingsRegistry::toggleFlag(USHORT id) {
    if (auto* s = findTyped<BoolSetting>(*this, id, SettingTypeFlag)) {
        // Any nonzero value counts as on, so 5 becomes 0 and the next toggle gives 1.
        s->value = s->value == 0 ? 1 : 0;
    }
}

void SettingsRegistry::clearFlag(USHORT id) {
    setFlag(id, 0);
}

LONG SettingsRegistry::getInt(USHORT id) const {
    auto* s = findTyped<IntSetting>(*this, id, SettingTypeInt);
    return s ? s->value : 0;
}

void SettingsRegistry::setInt(USHORT id, LONG value) {
    if (auto* s = findTyped<IntSetting>(*this, id, SettingTypeInt)) {
        s->value = value;
    }
}

PCSZ SettingsRegistry::getString(USHORT id) const {
    auto* s = findTyped<StringSetting>(*this, id, SettingTypeString);
    return s && s->value() ? s->value() : "";
}

void SettingsRegistry::setString(USHORT id, PCSZ text) {
    if (auto* s = findTyped<StringSetting>(*this, id, SettingTypeString)) {
        s->assign(text);
    }
}

const BYTE* SettingsRegistry::getBlock(USHORT id, ULONG* length) const {
    auto* s = findTyped<BinarySetting>(*this, id, SettingTypeBlock);
    // Written on a miss too, so the caller sees length 0 with the null pointer.
    if (length != nullptr) {
        *length = s ? s->length() : 0;
    }
    return s ? s->value() : nullptr;
}

void SettingsRegistry::setBlock(USHORT id, const void* bytes, ULONG length) {
    if (auto* s = findTyped<BinarySetting>(*this, id, SettingTypeBlock)) {
        // Any length is taken here, but BinarySetting::read accepts only the default length: 10
        // bytes set where the default has 15 are written, then dropped for the default at the next
        // read.
        s->assign(bytes, length);
    }
}
