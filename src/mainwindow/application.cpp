#include "mainwindow/application.h"

#include "app/show_error.h"
#include "audio/stream_names.h"
#include "base/globals.h"
#include "base/resource_string.h"
#include "mainwindow/audio_reports.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/window_helpers.h"
#include "mainwindow/window_list_host.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cstring>

namespace {

Application* runningApplication = nullptr;

constexpr ULONG FontBufferSize = 80;

// The frame window words kept with the placement, in the order of setting 28.
constexpr LONG PlacementWords[6] = {QWS_XRESTORE,  QWS_YRESTORE,  QWS_CXRESTORE,
                                    QWS_CYRESTORE, QWS_XMINIMIZE, QWS_YMINIMIZE};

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
    settings = std::make_unique<AppSettings>();
    fillTextTables();
    readGenres(settings->getString(SettingGenresFile));
    createMainWindow();
    if (mainWindow == 0) {
        // A language module without a usable dialog 1 leaves nothing to show; say so rather
        // than end silently.
        showError("ERROR",
                  "The main window (dialog %lu) could not be built from the language "
                  "module %s.dll. Delete TARVO.INI and start Tarvo again.",
                  static_cast<unsigned long>(mw::MainDialogId),
                  settings->getString(SettingLanguage));
    } else {
        windowBuilt = true;
        applyPresentation();
        disableHelp();
        restorePlacement();
        WinProcessDlg(mainWindow);
        currentFile.reset();
        storePlacement();
    }
    settings.reset(); // writes every setting and closes the profile
    if (mainWindow != 0)
        WinDestroyWindow(mainWindow);
    mainWindow = 0;
}

Application::~Application() {
    if (runningApplication == this)
        setCurrentApplication(nullptr);
}

void Application::fillTextTables() {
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

void Application::disableHelp() {
    if (helpAvailable)
        return;
    enableControl(mainWindow, mw::IdHelpButton, false);
    enableMenuItem(mainWindow, mw::CmdHelpContents, false);
    enableMenuItem(mainWindow, mw::MenuHelpItem, false);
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
