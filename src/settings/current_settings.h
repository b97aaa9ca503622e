// The settings registry of the run, for rooms that read settings without knowing who owns it.
#pragma once

class SettingsRegistry;

// The registry of the run, or nullptr when none exists. AppSettings sets itself when it is
// built and clears the reference when it is destroyed.
SettingsRegistry* currentSettings();
void setCurrentSettings(SettingsRegistry* registry);
