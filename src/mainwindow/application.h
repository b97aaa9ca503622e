// The one object of a run: it owns the settings, the current file and the main window; run
// performs the whole interactive run from start-up to the written profile.
#pragma once

#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "batch/list_export.h"
#include "dialogs/directory_dialog.h"
#include "dialogs/help_instance.h"
#include "id3v2/id3v2_texts.h"
#include "mainwindow/tag_edits.h"
#include "mainwindow/tag_field_text.h"
#include "platform/os2types.h"
#include "platform/work/work_pool.h"

#include <array>
#include <cstddef>
#include <memory>

class AppSettings;

class Application {
public:
    // Becomes the process-wide Application (currentApplication); nothing else happens yet.
    // startPath (not owned) is loaded at start when given.
    explicit Application(const char* startPath);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The run: settings and language module (a profile that could not be used is told and the
    // start notebook runs), text tables, genres, the main dialog with its help and modal loop,
    // then the stored placement, the help closed and every setting written. Returns the exit
    // status when the main window has been closed: 0, or 1 after the error box of a language
    // module that could not be loaded (nothing is written then) or of a module without the
    // main dialog. Call once.
    int run();

    std::unique_ptr<AppSettings> settings;  // every setting by id; the language module
    std::unique_ptr<HelpInstance> help;     // the main window's help, while it is open
    ListExport listExport;                  // the list export's state, with pathWidth
    std::unique_ptr<ListHost> listHost;     // the main window as the export sees it
    std::unique_ptr<AudioFile> currentFile; // the file of the selected entry, or none
    std::unique_ptr<GenreList> genres;      // genre names by number, read once at start
    HWND mainWindow = 0;                    // the main dialog; 0 until it is initialised
    ULONG fileCount = 0;                    // entries of the file list
    ULONG trackCounter = 0;                 // track carried by Next and Previous, 0..255
    const char* startPath = nullptr;        // file or directory to load at start, or none
    BOOL fillAllFields = 1;                 // 0 only while stepping to the next or previous file
    SWP saveButtonHome = {};                // initial place of button 3
    SWP removeButtonHome = {};              // initial place of button 4
    DirectoryDialog directoryDialog;        // the chooser of command 51, reused for every run
    // The bytes each text field of the tag was last filled with (title, artist, album,
    // comment, year), in the tag character set, and how they are shown.
    std::array<TagFieldText, TagFieldCount> tagFieldTexts;
    ShownTagFields shownFields; // the fields as the current file showed them, to tell edits
    bool showingFields = false; // the program is filling the fields: no edit is followed
    bool editMarkShown = false; // the title bar marks unsaved edits
    bool reselecting = false;   // the file list's selection is put back on the shown file
    // The texts of the current file's ID3v2 tag while setting 37 tags such files; else none.
    Id3v2Texts currentId3v2;

    // The threads that read files and folders for the window, as many as setting 38
    // (Extras/Jobs) says when first wanted; and how many files may wait between them and the
    // window (enough that a slow file at the front leaves them work).
    WorkPool& readers();
    std::size_t filesAhead() const;

private:
    bool startSettings();
    void fillTextTables();
    void readGenres(const char* fileName);
    void createMainWindow();
    void applyPresentation();
    void startHelp();
    void restorePlacement();
    void storePlacement();
    unsigned jobs() const;

    std::unique_ptr<WorkPool> readerPool; // made by readers()
};

// The application of the process from its construction to its destruction, or nullptr.
Application* currentApplication();
void setCurrentApplication(Application* app);
