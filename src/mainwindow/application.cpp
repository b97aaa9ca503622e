#include "mainwindow/application.h"

#include "app/screen_texts.h"
#include "app/show_error.h"
#include "audio/stream_names.h"
#include "base/globals.h"
#include "base/resource_string.h"
#include "mainwindow/audio_reports.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/toolbar.h"
#include "mainwindow/window_helpers.h"
#include "mainwindow/window_list_host.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"
#include "settings/settings_notebook.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

Application* runningApplication = nullptr;

constexpr ULONG FontBufferSize = 80;

// The frame window words kept with the placement, in the order of setting 28.
constexpr LONG PlacementWords[6] = {QWS_XRESTORE,  QWS_YRESTORE,  QWS_CXRESTORE,
                                    QWS_CYRESTORE, QWS_XMINIMIZE, QWS_YMINIMIZE};

// Shows the error box of a language module that could not be loaded; false then.
bool tellLanguageModuleLoad(const LanguageModuleLoad& load) {
    if (load.loaded())
        return true;
    showError(LanguageModuleErrorCaption, "%s", languageModuleErrorText(load).c_str());
    return false;
}

} // namespace

Application* currentApplication() {
    return runningApplication;
}
void setCurrentApplication(Application* app) {
    runningApplication = app;
}

Application::Application(const char* startPath)
    : listHost(std::make_unique<WindowListHost>(*this)), startPath(startPath) {
    listExport.host = listHost.get();
    setCurrentApplication(this);
}

unsigned Application::jobs() const {
    LONG wanted = settings ? settings->getInt(SettingJobs) : LONG(DefaultJobs);
    return unsigned(std::clamp<LONG>(wanted, 1, LONG(MaxJobs)));
}

WorkPool& Application::readers() {
    if (!readerPool)
        readerPool = std::make_unique<WorkPool>(threadsForJobs(jobs()));
    return *readerPool;
}

std::size_t Application::filesAhead() const {
    return itemsAheadForJobs(jobs());
}

Application::~Application() {
    if (runningApplication == this)
        setCurrentApplication(nullptr);
}

int Application::run() {
    if (!startSettings()) {
        settings->discard(); // the run ends at once: nothing of it is written
        settings.reset();
        return EXIT_FAILURE;
    }
    fillTextTables();
    readGenres(settings->getString(SettingGenresFile));
    createMainWindow();
    if (mainWindow == 0) {
        // A language module without a usable dialog 1 leaves nothing to show; say so rather
        // than end silently.
        showError(LanguageModuleErrorCaption,
                  "The main window (dialog %lu) could not be built from the language "
                  "module %s.dll. Delete TARVO.INI and start Tarvo again.",
                  static_cast<unsigned long>(mw::MainDialogId),
                  settings->getString(SettingLanguage));
        settings.reset();
        return EXIT_FAILURE;
    }
    applyPresentation();
    startHelp();
    restorePlacement();
    WinProcessDlg(mainWindow);
    currentFile.reset();
    storePlacement();
    help.reset();
    settings.reset(); // writes every setting and closes the profile
    WinDestroyWindow(mainWindow);
    mainWindow = 0;
    return EXIT_SUCCESS;
}

// The settings as the start leaves them, told in the order of the start: a language module
// that could not be loaded ends the run after its box; a profile that could not be used is
// told, the start notebook runs, and the module of the language chosen there is loaded.
// False when the run must end.
bool Application::startSettings() {
    settings = std::make_unique<AppSettings>();
    if (!tellLanguageModuleLoad(settings->languageModule()))
        return false;
    ULONG problem = settings->profileProblemText();
    if (problem == 0)
        return true;
    showError(ResourceString(StrProfileCaption).text, ResourceString(problem).text,
              settings->profileFile());
    if (!settings->runStartNotebook())
        return true;
    return tellLanguageModuleLoad(settings->loadLanguage());
}

void Application::fillTextTables() {
    loadTabTexts();
    giveScreenTexts();
    fillStreamNames([](ULONG id) { return ResourceString(id).text; });
}

void Application::readGenres(const char* fileName) {
    genres = std::make_unique<GenreList>();
    reportGenresRead(genres->readFile(fileName, programDirectory), fileName);
}

void Application::createMainWindow() {
    HWND window =
        WinLoadDlg(HWND_DESKTOP, 0, mainWindowProc, languageModuleHandle, mw::MainDialogId, this);
    if (mainWindow == 0)
        mainWindow = window;
}

void Application::applyPresentation() {
    ULONG length = 0;
    const BYTE* colour = settings->getBlock(SettingBackgroundColor, &length);
    if (colour != nullptr && length == BackgroundColorLength)
        WinSetPresParam(mainWindow, PP_BACKGROUNDCOLOR, length, const_cast<BYTE*>(colour));
    char font[FontBufferSize] = {};
    std::strncpy(font, settings->getString(SettingFontNameSize), sizeof font - 1);
    WinSetPresParam(mainWindow, PP_FONTNAMESIZE, sizeof font, font);
}

// The help of the chosen language (setting 34). Without it the Help button, the help menu
// with its contents item, and the toolbar's Help button stay disabled for the whole run.
void Application::startHelp() {
    help = std::make_unique<HelpInstance>(mainWindow, settings->getString(SettingLanguageHelp),
                                          settings->languageModule().fileName);
    if (help->available)
        return;
    enableControl(mainWindow, mw::IdHelpButton, false);
    enableMenuItem(mainWindow, mw::CmdHelpContents, false);
    enableMenuItem(mainWindow, mw::MenuHelpItem, false);
    enableToolbarButton(mainWindow, mw::CmdHelp, false);
}

void Application::restorePlacement() {
    SWP place = {};
    USHORT words[7] = {};
    settings->getWindowPlacement(&place, words);
    if (place.cx <= 0)
        return;
    WinSetWindowPos(mainWindow, 0, place.x, place.y, 0, 0, SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
    for (int i = 0; i < 6; ++i)
        WinSetWindowUShort(mainWindow, PlacementWords[i], words[i]);
}

void Application::storePlacement() {
    SWP place = {};
    USHORT words[7] = {};
    settings->getWindowPlacement(&place, words); // word 7 is written back as it was read
    WinQueryWindowPos(mainWindow, &place);
    for (int i = 0; i < 6; ++i)
        words[i] = WinQueryWindowUShort(mainWindow, PlacementWords[i]);
    settings->setWindowPlacement(&place, words);
}
