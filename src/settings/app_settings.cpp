/*
 * Ties the registry of settings to the language module. The base class opens the profile and reads
 * the settings first; then each constructor publishes the object and loads the module that the
 * language setting names. The destructor frees the module and withdraws the pointer before the
 * base destructor runs.
 */
#include "settings/app_settings.h"

#include "base/globals.h"
#include "base/options.h"
#include "platform/dos/module.h"
#include "settings/current_settings.h"
#include "settings/setting_ids.h"
#include "settings/settings_notebook.h"

AppSettings::LanguageLoader AppSettings::languageLoader = &loadLanguageModule;
AppSettings::StartNotebookRunner AppSettings::startNotebookRunner = &showStartNotebook;

AppSettings::AppSettings()
    : SettingsRegistry(appSettingList(), profilePath(), ExpectedProfileVersion) {
    setCurrentSettings(this);
    loadLanguage();
}

AppSettings::AppSettings(PCSZ profileFile)
    : SettingsRegistry(appSettingList(), profileFile, ExpectedProfileVersion) {
    setCurrentSettings(this);
    loadLanguage();
}

const LanguageModuleLoad& AppSettings::loadLanguage() {
    language = languageLoader(getString(SettingLanguage));
    return language;
}

ULONG AppSettings::profileProblemText() const {
    switch (openStatus()) {
    case OpenFailed:
        return StrProfileCannotOpen;
    case VersionMismatch:
        return StrProfileOtherVersion;
    default:
        return 0;
    }
}

bool AppSettings::runStartNotebook() {
    return startNotebookRunner != nullptr && startNotebookRunner(*this);
}

AppSettings::~AppSettings() {
    if (languageModuleHandle != 0) {
        DosFreeModule(languageModuleHandle);
        // Zeroed so that a later loadLanguageModule does not free the same handle again.
        languageModuleHandle = 0;
    }
    // Another registry may have been published since; its pointer must stay.
    if (currentSettings() == this) {
        setCurrentSettings(nullptr);
    }
}
