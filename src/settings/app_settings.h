// The application's own settings: the settings of the run bound to the profile that
// profilePath names, the language module loaded from setting 4, and the window placement.
#pragma once

#include "platform/os2types.h"
#include "settings/language_module.h"
#include "settings/settings_registry.h"

// Strings of the box that tells at the start that the profile could not be used: its caption,
// and its texts with %s for the profile file.
constexpr ULONG StrProfileCaption = 55;
constexpr ULONG StrProfileOtherVersion = 56;
constexpr ULONG StrProfileCannotOpen = 57;

// The application's null-terminated settings list, in registration order. The objects are
// static and live for the whole process.
Setting* const* appSettingList();

class AppSettings : public SettingsRegistry {
public:
    // Loads the language module of that name (setting 4). Tests may replace it; the default is
    // loadLanguageModule.
    using LanguageLoader = LanguageModuleLoad (*)(PCSZ name);
    static LanguageLoader languageLoader;

    // Runs the settings notebook in start mode and returns true, or returns false when no
    // notebook is connected (then the run goes on with the defaults). The default is
    // showStartNotebook (settings/settings_notebook.h); tests may replace it.
    using StartNotebookRunner = bool (*)(AppSettings& settings);
    static StartNotebookRunner startNotebookRunner;

    // Opens the profile named by profilePath(), reads every setting and loads the language
    // module; shows nothing. Whether the module could be loaded is languageModule(), whether
    // the profile can be used profileProblemText(): the start tells both, in that order, and
    // runs the start notebook (Application::run). Becomes currentSettings().
    AppSettings();
    // The same with an explicit profile file (tests).
    explicit AppSettings(PCSZ profileFile);
    // Releases the language module, writes every setting (unless discarded) and closes the
    // profile; clears currentSettings().
    ~AppSettings() override;

    // The last load of the language module: the construction's, or loadLanguage's.
    const LanguageModuleLoad& languageModule() const { return language; }
    // Loads the module of setting 4 again (after the start notebook) and returns the result.
    const LanguageModuleLoad& loadLanguage();
    // The string that tells that the profile could not be used, with %s for the profile file:
    // StrProfileCannotOpen when it could not be opened, StrProfileOtherVersion when it holds
    // settings of another version; 0 when it can be used.
    ULONG profileProblemText() const;

    // Stores setting 1; one trailing "/" is removed unless the path is "/". The path is
    // stored whole, however long.
    void setWorkDirectory(PCSZ path);
    // The stored main window placement (setting 27), its position moved so that a window that
    // fits on the screen ends inside it (size never changed), and the seven restore words
    // (setting 28). A stored block of another length counts as all zero.
    void getWindowPlacement(SWP* record, USHORT words[7]) const;
    // Stores settings 27 (36 bytes) and 28 (14 bytes).
    void setWindowPlacement(const SWP* record, const USHORT words[7]);

    // Runs startNotebookRunner when one is set; false otherwise.
    bool runStartNotebook();
    // Runs the settings notebook modally (dialog 4 of the language module) over owner: with
    // the four pages, or in start mode (start 1) with only the language page and its Help and
    // Undo buttons disabled. The settings change when it closes: Cancel (or Esc) keeps them
    // as they were, OK and the close button apply what the pages show. Returns the dialog's
    // result, DID_ERROR when the module has no dialog 4.
    ULONG runNotebook(HWND owner, LONG start);

    LONG startMode = 0;                 // 1 while the notebook runs in start mode
    HWND notebookWindow = 0;            // the running settings notebook, 0 otherwise
    HWND pageWindows[4] = {0, 0, 0, 0}; // its page dialogs

private:
    LanguageModuleLoad language;
};
