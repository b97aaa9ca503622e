// The window procedure of the main dialog: initialisation, messages and commands.
#include "about/about_dialog.h"
#include "audio/genre_list.h"
#include "base/globals.h"
#include "base/resource_string.h"
#include "dialogs/help_instance.h"
#include "mainwindow/application.h"
#include "mainwindow/audio_reports.h"
#include "mainwindow/commands.h"
#include "mainwindow/drop.h"
#include "mainwindow/file_change.h"
#include "mainwindow/file_list.h"
#include "mainwindow/id3v2_line.h"
#include "mainwindow/leave_file.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/stream_panel.h"
#include "mainwindow/string_ids.h"
#include "mainwindow/tag_character_set.h"
#include "mainwindow/tag_edits.h"
#include "mainwindow/tag_fields.h"
#include "mainwindow/toolbar.h"
#include "mainwindow/window_helpers.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cstring>

namespace {

constexpr ULONG FontBufferSize = 80;
constexpr USHORT TextLimit = 30;
constexpr USHORT YearLimit = 4;
constexpr ULONG FileListLimit = PathBufferSize;
// The frame parts that a menu loaded onto the dialog changes (WM_UPDATEFRAME).
constexpr ULONG MenuFrameParts = 0x8005;

void setTextLimit(HWND window, USHORT id, ULONG limit) {
    WinSendMsg(control(window, id), EM_SETTEXTLIMIT, MPFROMSHORT(USHORT(limit)), 0);
}

// Menu, icon and accelerator table of the window's own id.
void equipFrame(HWND window) {
    USHORT id = WinQueryWindowUShort(window, QWS_ID);
    if (WinLoadMenu(window, languageModuleHandle, id) != 0)
        WinSendMsg(window, WM_UPDATEFRAME, MPFROMLONG(MenuFrameParts), 0);
    HPOINTER icon = WinLoadPointer(HWND_DESKTOP, languageModuleHandle, id);
    if (icon != 0)
        WinSendMsg(window, WM_SETICON, MPFROMLONG(icon), 0);
    HACCEL table = WinLoadAccelTable(anchorBlock, languageModuleHandle, id);
    if (table != 0)
        WinSetAccelTable(anchorBlock, table, window);
}

void fillGenres(HWND window, const GenreList& genres) {
    HWND genre = control(window, mw::IdGenre);
    WinSendMsg(genre, LM_DELETEALL, 0, 0);
    // Every number is looked at: a numbered genres file may name numbers past its count of
    // names ("80 Folk" as the second line); the gaps get no entry.
    for (USHORT number = 0; number < GenreSlots; ++number) {
        const char* name = genres.nameOf(number);
        if (name == nullptr)
            continue;
        MRESULT index =
            WinSendMsg(genre, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_SORTASCENDING)), MPFROMP(name));
        WinSendMsg(genre, LM_SETITEMHANDLE, MPFROMSHORT(SHORT1FROMMR(index)), MPFROMLONG(number));
    }
    WinSendMsg(genre, LM_INSERTITEM, MPFROMSHORT(0),
               MPFROMP(ResourceString(mw::StrNoGenreEntry).text));
    WinSendMsg(genre, LM_SETITEMHANDLE, MPFROMSHORT(0), MPFROMLONG(NoGenre));
}

MRESULT initialise(HWND window, Application& app) {
    WinSetWindowPtr(window, QWL_USER, &app);
    app.mainWindow = window;
    enableControl(window, mw::IdFileList, false);
    setTextLimit(window, mw::IdFileList, FileListLimit);
    equipFrame(window);
    for (USHORT id : {mw::IdTitle, mw::IdArtist, mw::IdAlbum, mw::IdComment})
        setTextLimit(window, id, TextLimit);
    setTextLimit(window, mw::IdYear, YearLimit);
    showTagCharacterSet(app);
    fillGenres(window, *app.genres);
    HWND track = control(window, mw::IdTrack);
    WinSendMsg(track, SPBM_SETLIMITS, MPFROMLONG(mw::HighestTrack), MPFROMLONG(0));
    WinSendMsg(track, SPBM_SETCURRENTVALUE, MPFROMLONG(0), 0);
    app.saveButtonHome = queryPos(window, mw::CmdSaveTag);
    app.removeButtonHome = queryPos(window, mw::CmdRemoveTag);
    createToolbar(app);
    createId3v2Line(app);
    if (!app.settings->getFlag(SettingShowFileinfo))
        setFileInfoVisible(app, false);
    if (!app.settings->getFlag(SettingShowButtons))
        setButtonsVisible(app, false);
    if (!app.settings->getFlag(SettingShowToolbar))
        setToolbarVisible(app, false);
    // The window comes first: it shows its empty state, and the start path, however much it
    // holds, is loaded once the window is on the screen (the posted message waits for the
    // modal loop, which shows the window before it takes messages).
    showCurrent(app);
    if (app.startPath != nullptr)
        WinPostMsg(window, mw::loadFileMessage, MPFROMP(app.startPath), 0);
    return 0;
}

void toggleSetting(Application& app, USHORT setting, void (*apply)(Application&, bool)) {
    bool show = !app.settings->getFlag(setting);
    apply(app, show);
    app.settings->setFlag(setting, show ? 1 : 0);
}

void removeCurrentTag(Application& app) {
    if (!app.currentFile)
        return;
    if (std::optional<TagRemoveResult> result = removeTagOf(app, *app.currentFile))
        reportTagRemove(*result, app.currentFile->path);
    showCurrent(app);
}

// The notebook; the changed settings may show the file otherwise, its edits staying.
void showAfterSettings(Application& app, HWND window) {
    KeptEdits kept = keepEdits(app);
    app.settings->runNotebook(window, 0);
    showTagCharacterSet(app);
    followId3v2Setting(app);
    showCurrent(app); // the changed settings may show the file otherwise
    restoreEdits(app, kept);
}

// A notification of a control of the main window.
void controlNotice(Application& app, USHORT id, USHORT code) {
    if (id == mw::IdFileList && code == CBN_LBSELECT)
        showSelectedEntry(app);
    else if (id == mw::IdGenre && code == CBN_LBSELECT)
        followEdits(app);
    else if (id == mw::IdTrack && code == SPBN_CHANGE)
        followTrackChange(app);
    else if (code == EN_CHANGE)
        followTagFieldEdit(app, id);
}

void command(HWND window, Application& app, USHORT id) {
    switch (id) {
    case mw::CmdAddFiles:
        addFilesFromDialog(app);
        return;
    case mw::CmdSaveTag:
        saveCurrentTag(app, true);
        return;
    case mw::CmdRemoveTag:
        removeCurrentTag(app);
        return;
    case mw::CmdCopyFromId3v2:
        copyFromId3v2(app);
        return;
    case mw::CmdTagFromName:
        tagFromFileName(app);
        return;
    case mw::CmdTagAllFromNames:
        tagListedFromNames(app);
        return;
    case mw::CmdCopyAllFromId3v2:
        copyListedFromId3v2(app);
        return;
    case mw::CmdUndo:
        undoLastCommand(app);
        return;
    case mw::CmdAbout:
        AboutDialog(window);
        return;
    case mw::CmdApplyTagToAll:
        applyTagToListedFiles(app);
        return;
    case mw::CmdRemoveAllTags:
        removeListedTags(app);
        return;
    case mw::CmdExportList:
        exportList(app);
        return;
    case mw::CmdRenameAll:
        renameListedFiles(app);
        return;
    case mw::CmdSettings:
        showAfterSettings(app, window);
        return;
    case mw::CmdNextFile:
        stepFile(app, true);
        return;
    case mw::CmdPreviousFile:
        stepFile(app, false);
        return;
    case mw::CmdRemoveEntry:
        removeSelected(app);
        return;
    case mw::CmdClearList:
        clearList(app);
        return;
    case mw::CmdToggleButtons:
        toggleSetting(app, SettingShowButtons, setButtonsVisible);
        return;
    case mw::CmdClose:
        WinSendMsg(window, WM_CLOSE, 0, 0);
        return;
    case mw::CmdToggleFileInfo:
        toggleSetting(app, SettingShowFileinfo, setFileInfoVisible);
        return;
    case mw::CmdChooseDirectory:
        chooseAndLoadDirectory(app);
        return;
    case mw::CmdStartPlayer:
        startPlayer(app);
        return;
    case mw::CmdToggleToolbar:
        toggleSetting(app, SettingShowToolbar, setToolbarVisible);
        return;
    case mw::CmdHelp:
    case mw::CmdHelpIndex:
    case mw::CmdHelpContents:
    case mw::CmdKeysHelp:
        helpCommand(app, id);
        return;
    default:
        if (isTagCharacterSetCommand(id))
            chooseTagCharacterSet(app, id);
        return; // commands whose work is not part of the main window yet do nothing
    }
}

// The dialog manager's Esc: command 2 (DID_CANCEL) from no button, menu item or accelerator.
// Here 2 is Add files, which Esc must not start; Esc in the main window does nothing.
bool isEscapeKey(MPARAM mp1, MPARAM mp2) {
    return SHORT1FROMMP(mp1) == DID_CANCEL && SHORT1FROMMP(mp2) == CMDSRC_OTHER;
}

// Stores a changed colour or font of the window in settings 25 and 26.
void storePresParam(HWND window, Application& app, ULONG id) {
    ULONG found = 0;
    if (id == PP_BACKGROUNDCOLOR) {
        BYTE colour[4] = {};
        if (WinQueryPresParam(window, PP_BACKGROUNDCOLOR, 0, &found, sizeof colour, colour,
                              QPF_NOINHERIT) != 0)
            app.settings->setBlock(SettingBackgroundColor, colour, sizeof colour);
    } else if (id == PP_FONTNAMESIZE) {
        char font[FontBufferSize] = "";
        if (WinQueryPresParam(window, PP_FONTNAMESIZE, 0, &found, sizeof font - 1, font,
                              QPF_NOINHERIT) != 0)
            app.settings->setString(SettingFontNameSize, font);
    }
}

} // namespace

MRESULT mainWindowProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The Application that created the window, from its window pointer (none before WM_INITDLG).
    auto* app = static_cast<Application*>(WinQueryWindowPtr(window, QWL_USER));
    switch (msg) {
    case WM_INITDLG:
        return initialise(window, *static_cast<Application*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        if (app != nullptr && !isEscapeKey(mp1, mp2))
            command(window, *app, SHORT1FROMMP(mp1));
        return 0;
    case WM_CONTROL:
        if (app != nullptr)
            controlNotice(*app, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return 0;
    case WM_CLOSE:
        // Edits of the shown file are asked about first; Cancel keeps the window open.
        if (app != nullptr && !mayLeaveShownFile(*app))
            return 0;
        if (app != nullptr)
            app->currentFile.reset();
        break;
    case WM_PRESPARAMCHANGED:
        if (app != nullptr)
            storePresParam(window, *app, LONGFROMMP(mp1));
        break;
    case WM_TIMER:
        if (app != nullptr && SHORT1FROMMP(mp1) == mw::PlayerWatchTimer)
            watchPlayer(*app);
        return 0;
    case DM_DRAGOVER:
        return dragOver(static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)));
    case DM_DROP:
        if (app != nullptr)
            return dropOn(*app, static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)));
        return MRFROM2SHORT(DOR_NEVERDROP, DO_UNKNOWN);
    case HM_QUERY_KEYS_HELP:
        return MRFROMSHORT(KeysHelpPanel); // the keys panel of the main window
    case mw::loadFileMessage:
        if (app != nullptr)
            loadPath(*app, static_cast<const char*>(PVOIDFROMMP(mp1)));
        return 0;
    default:
        break;
    }
    return WinDefDlgProc(window, msg, mp1, mp2);
}
