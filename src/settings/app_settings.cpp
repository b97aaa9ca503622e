#include "settings/app_settings.h"

#include "base/globals.h"
#include "base/options.h"
#include "base/resource_string.h"
#include "app/show_error.h"
#include "platform/dos/module.h"
#include "settings/current_settings.h"
#include "settings/language_module.h"
#include "settings/setting_ids.h"

namespace {

// Strings of the profile error boxes.
constexpr ULONG ProfileErrorCaption = 55;
constexpr ULONG ProfileVersionText = 56;
constexpr ULONG ProfileOpenText = 57;

void loadNamedModule(PCSZ name) {
    loadLanguageModule(name);
}

} // namespace

AppSettings::LanguageLoader AppSettings::languageLoader = &loadNamedModule;
AppSettings::StartNotebookRunner AppSettings::startNotebookRunner = nullptr;

AppSettings::AppSettings()
    : SettingsRegistry(appSettingList(), profilePath(), ExpectedProfileVersion) {
    start();
}

AppSettings::AppSettings(PCSZ profileFile)
    : SettingsRegistry(appSettingList(), profileFile, ExpectedProfileVersion) {
    start();
}

// Loads the language module; a profile that could not be used is reported and, when the
// notebook is connected, the user sets things up before the module is loaded once more.
void AppSettings::start() {
    setCurrentSettings(this);
    languageLoader(getString(SettingLanguage));
    ULONG text = openStatus() == OpenFailed        ? ProfileOpenText
                 : openStatus() == VersionMismatch ? ProfileVersionText
                                                   : 0;
    if (text == 0) {
        return;
    }
    showError(ResourceString(ProfileErrorCaption).text, ResourceString(text).text, profileFile());
    if (runStartNotebook()) {
        languageLoader(getString(SettingLanguage));
    }
}

bool AppSettings::runStartNotebook() {
    return startNotebookRunner != nullptr && startNotebookRunner(*this);
}

AppSettings::~AppSettings() {
    if (languageModuleHandle != 0) {
        DosFreeModule(languageModuleHandle);
        languageModuleHandle = 0;
    }
    if (currentSettings() == this) {
        setCurrentSettings(nullptr);
    }
}
