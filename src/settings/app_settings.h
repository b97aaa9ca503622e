// The application's own settings: the 34 settings of the run bound to the profile that
// profilePath names, the language module loaded from setting 4, and the window placement.
#pragma once

#include "platform/os2types.h"
#include "settings/settings_registry.h"

// The application's null-terminated settings list, in registration order. The objects are
// static and live for the whole process.
Setting* const* appSettingList();

class AppSettings : public SettingsRegistry {
public:
    // Opens the profile named by profilePath(), reads every setting and loads the language
    // module. A profile that cannot be opened or has another version is reported with an error
    // box and the run goes on with the defaults.
    AppSettings();
    // The same with an explicit profile file (tests).
    explicit AppSettings(PCSZ profileFile);
    // Releases the language module, writes every setting and closes the profile.
    ~AppSettings() override;

    // Stores setting 1; one trailing "/" is removed unless the path is "/".
    void setWorkDirectory(PCSZ path);
    // The stored main window placement (setting 27), moved so that it lies on the screen, and
    // the seven restore words (setting 28).
    void getWindowPlacement(SWP* record, USHORT words[7]) const;
    // Stores settings 27 and 28.
    void setWindowPlacement(const SWP* record, const USHORT words[7]);

    LONG startMode = 0;                 // 1 while the notebook runs in start mode
    HWND notebookWindow = 0;            // the running settings notebook, 0 otherwise
    HWND pageWindows[4] = {0, 0, 0, 0}; // its page dialogs

private:
    void start();
};
