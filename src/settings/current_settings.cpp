/*
 * Holds one process-wide pointer to a registry it does not own.
 */
#include "settings/current_settings.h"

namespace {
SettingsRegistry* current = nullptr;
}

SettingsRegistry* currentSettings() {
    return current;
}

void setCurrentSettings(SettingsRegistry* registry) {
    current = registry;
}
