// Starting the program on a folder, and adding files through the file dialog.
#include "main_window_fixture.h"
#include "mainwindow/file_list.h"
#include "platform/dos/tree_walk.h"
#include "platform/pm/templates.h"
#include "platform/pm/window_class.h"
#include "support/write_watch.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Strings = std::vector<std::string>;

// A music folder as people have them: upper-case extensions, hidden files and folders, other
// files beside the music, and a link back up the tree.
class LoadTest : public MainWindowTest {
protected:
    void makeTree() {
        intro = addMusic("tag_v11_track.mp3", "Band/First Album/01 Intro.mp3");
        loud = addMusic("mpeg1_l3_joint.mp3", "Band/First Album/02 Loud.MP3");
        single = addMusic("mpeg1_l2_stereo.mp3", "Single.mp3");
        addMusic("mpeg1_l3_mono.mp3", ".hidden/Secret.mp3");
        addMusic("mpeg1_l3_mono.mp3", "Band/.Skipped.mp3");
        addMusic("mpeg1_l3_mono.mp3", "Band/notes.txt");
        fs::create_directory_symlink("../..", root / "music" / "Band" / "First Album" / "up");
    }
    std::string intro, loud, single;
};

TEST_F(LoadTest, TreeGivenOnTheCommandLineIsListedSortedAndTheFirstFileShown) {
    makeTree();
    Strings listed;
    driver.then([&](HWND w) {
        listed = entries(w);
        EXPECT_EQ(selectedEntry(w), 0);
        EXPECT_TRUE(isEnabled(w, mw::IdFileList));
        EXPECT_EQ(textOf(w, mw::IdFileCount), "3 files");
        EXPECT_EQ(textOf(w, mw::IdFileList), intro);
        // Stream panel of the first file.
        EXPECT_EQ(textOf(w, mw::IdVersion), "MPEG 1");
        EXPECT_EQ(textOf(w, mw::IdLayer), "Layer 3");
        EXPECT_EQ(textOf(w, mw::IdSampleRate), "44100 Hz");
        EXPECT_EQ(textOf(w, mw::IdBitRate), "128 kbits/s");
        EXPECT_EQ(textOf(w, mw::IdPanelFrame), "MPEG audio stream");
        // Its tag.
        EXPECT_EQ(textOf(w, mw::IdTitle), "Intro");
        EXPECT_EQ(textOf(w, mw::IdArtist), "The Band");
        EXPECT_EQ(textOf(w, mw::IdAlbum), "First Album");
        EXPECT_EQ(textOf(w, mw::IdYear), "1999");
        EXPECT_EQ(textOf(w, mw::IdComment), "Nice");
        EXPECT_EQ(trackValue(w), 7);
        EXPECT_EQ(genreText(w), "Rock");
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v1.1 tag");
        EXPECT_EQ(textOf(w, 0), "Tarvo 2.52");
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(listed, (Strings{intro, loud, single}));
    // While it scanned, the title named each folder and the wait pointer was shown.
    auto titled = [&](const std::string& text) {
        return std::find(driver.titles.begin(), driver.titles.end(), text) != driver.titles.end();
    };
    EXPECT_TRUE(titled("Scanning " + music()));
    EXPECT_TRUE(titled("Scanning " + music() + "/Band/First Album"));
    ASSERT_GE(driver.pointers.size(), 2u);
    EXPECT_EQ(driver.pointers.front(), WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
    EXPECT_EQ(driver.pointers.back(), WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    // The load was told (in beeps, the style of the fixture) and the folder became the work
    // directory, stored with every other setting when the window closed.
    EXPECT_EQ(driver.beeps.size(), 3u);
    std::string ini = readFileBytes(profile());
    EXPECT_NE(ini.find("Work=\"" + music() + "\""), std::string::npos) << ini;
    for (const char* key : {"FilenameToTitle",
                            "Genresfile",
                            "Language",
                            "LanguageHelp",
                            "CustomFileDialog",
                            "NoInvalidMP3Warning",
                            "OnlyReadonly",
                            "Playercommand",
                            "ShowButtons",
                            "ShowFileinfo",
                            "ShowToolbar",
                            "Info",
                            "AdjustTrack",
                            "OnlyIfMissing",
                            "TagInfo",
                            "AutoSize",
                            "Include",
                            "File",
                            "OnlyTagged",
                            "List",
                            "Load",
                            "Remove",
                            "Rename",
                            "Save",
                            "Style",
                            "BackgroundColor",
                            "FontNameSize",
                            "SWP",
                            "US",
                            "Template",
                            "LimitLength",
                            "Length",
                            "ReplaceSpaces"})
        EXPECT_NE(ini.find(std::string("\n") + key + "="), std::string::npos) << key;
}

TEST_F(LoadTest, TheSameTreeAgainAddsNothingAndSaysSo) {
    makeTree();
    configure([](AppSettings& s) { s.setInt(SettingNotifyStyle, NotifyStyleMessageBox); });
    driver.then([&](HWND w) {
        // The same folder again, given with a trailing "/".
        EXPECT_EQ(loadPath(*currentApplication(), (music() + "/").c_str()), 0u);
        EXPECT_EQ(entries(w).size(), 3u);
    });
    driver.close();
    run(music().c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 2u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "Files added");
    EXPECT_EQ(driver.messageBoxes[0].text, "3 files were added to the list.");
    EXPECT_EQ(driver.messageBoxes[1].caption, "Nothing added");
    EXPECT_EQ(driver.messageBoxes[1].text, "No new MP3 files were found.");
    EXPECT_EQ(driver.messageBoxes[1].style, 0x4030u);
    // The folder is stored without its trailing "/".
    EXPECT_NE(readFileBytes(profile()).find("Work=\"" + music() + "\""), std::string::npos);
}

TEST_F(LoadTest, AStartPathThatIsNoFileIsReportedAndNothingIsListed) {
    std::string missing = music() + "/nothing here";
    driver.then([&](HWND w) {
        EXPECT_TRUE(entries(w).empty());
        EXPECT_FALSE(isEnabled(w, mw::IdFileList));
        EXPECT_EQ(textOf(w, mw::IdFileCount), "No files");
    });
    driver.close();
    run(missing.c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "Error");
    EXPECT_EQ(driver.messageBoxes[0].text,
              missing + " is neither a file nor a directory, or cannot be read (error 2).");
    EXPECT_EQ(driver.messageBoxes[0].style, 0x4040u);
}

TEST_F(LoadTest, FilesChosenInTheFileDialogAreAddedAndTheirFolderRemembered) {
    std::string a = addMusic("mpeg1_l3_joint.mp3", "Chosen/b.mp3");
    std::string b = addMusic("tag_v11_track.mp3", "Chosen/a.mp3");
    configure([&](AppSettings& s) { s.setString(SettingWorkDirectory, music().c_str()); });
    driver.pickFiles({a, b});
    driver.click(mw::CmdAddFiles).then([&](HWND w) {
        EXPECT_EQ(entries(w), (Strings{b, a}));
        EXPECT_EQ(selectedEntry(w), 0);
        EXPECT_EQ(textOf(w, mw::IdTitle), "Intro");
    });
    driver.cancelFileDialog();
    driver.click(mw::CmdAddFiles).then([&](HWND w) { EXPECT_EQ(entries(w).size(), 2u); });
    driver.close();
    run();
    ASSERT_EQ(driver.fileDialogs.size(), 2u);
    const FileDialogRequest& request = driver.fileDialogs[0];
    EXPECT_TRUE(request.multiple);
    EXPECT_FALSE(request.saveAs);
    EXPECT_EQ(request.title, "Add MP3 files");
    EXPECT_EQ(request.initialFile, music() + "/*.mp3");
    EXPECT_EQ(request.types, (Strings{"MP3", "MP3 audio stream"}));
    // The second dialog starts in the folder of the files chosen before.
    EXPECT_EQ(driver.fileDialogs[1].initialFile, music() + "/Chosen/*.mp3");
    // No notice follows a dialog load.
    EXPECT_TRUE(driver.beeps.empty());
}

TEST_F(LoadTest, WithoutWorkDirectoryTheFileDialogStartsAtTheRoot) {
    driver.cancelFileDialog();
    driver.click(mw::CmdAddFiles).close();
    run();
    ASSERT_EQ(driver.fileDialogs.size(), 1u);
    EXPECT_EQ(driver.fileDialogs[0].initialFile, "/*.mp3");
}

} // namespace

namespace {

// Linux names tell case apart: two files that differ only in case are two entries, and the
// same path chosen again is not listed twice.
TEST_F(LoadTest, PathsAreComparedExactlyAndKeptInTheirCase) {
    std::string upper = addMusic("mpeg1_l3_joint.mp3", "Song.MP3");
    std::string lower = addMusic("mpeg1_l3_joint.mp3", "song.mp3");
    driver.pickFiles({upper, lower, upper});
    driver.click(mw::CmdAddFiles).then([&](HWND w) {
        std::vector<std::string> listed = entries(w);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, (std::vector<std::string>{upper, lower}));
        EXPECT_EQ(textOf(w, mw::IdFileCount), "2 files");
    });
    driver.close();
    run();
}

} // namespace

namespace {

// A path that exists but is neither a file nor a directory (a named pipe): the box names it,
// with no error number left over from an earlier call.
TEST_F(LoadTest, AStartPathThatIsAPipeIsReportedWithoutAStaleErrorNumber) {
    std::string pipe = music() + "/a pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    driver.then([&](HWND w) { EXPECT_TRUE(entries(w).empty()); });
    driver.close();
    errno = ENOENT; // what an earlier failed look-up leaves behind
    run(pipe.c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].text,
              pipe + " is neither a file nor a directory, or cannot be read (error 0).");
}

} // namespace

namespace {

// What a load tells the user, by the number of files added and setting 20 (Notify/Load).
struct NoticeCase {
    const char* name;
    bool notifyLoad;
    int files;      // files in the folder loaded at start
    bool loadTwice; // the folder loaded again once the window is up
    std::vector<std::pair<std::string, std::string>> boxes; // caption and text of each box
};

void PrintTo(const NoticeCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadNoticeTest : public MainWindowTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(LoadNoticeTest, TheLoadIsToldByItsCount) {
    const NoticeCase& c = GetParam();
    for (int i = 0; i < c.files; ++i)
        addMusic("mpeg1_l3_joint.mp3", "song " + std::to_string(i) + ".mp3");
    configure([&](AppSettings& s) {
        s.setInt(SettingNotifyStyle, NotifyStyleMessageBox);
        s.setFlag(SettingNotifyLoad, c.notifyLoad);
    });
    if (c.loadTwice)
        driver.then([&](HWND) { loadPath(*currentApplication(), music().c_str()); });
    driver.close();
    run(music().c_str());
    std::vector<std::pair<std::string, std::string>> boxes;
    for (const auto& box : driver.messageBoxes)
        boxes.emplace_back(box.caption, box.text);
    EXPECT_EQ(boxes, c.boxes);
}

const NoticeCase NoticeCases[] = {
    {"OneFile", true, 1, false, {{"Files added", "1 file was added to the list."}}},
    {"TwoFiles", true, 2, false, {{"Files added", "2 files were added to the list."}}},
    {"NothingNew",
     true,
     1,
     true,
     {{"Files added", "1 file was added to the list."},
      {"Nothing added", "No new MP3 files were found."}}},
    {"NotToldWithSetting20Off", false, 2, true, {}},
};

INSTANTIATE_TEST_SUITE_P(Counts, LoadNoticeTest, ::testing::ValuesIn(NoticeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A user whose file dialog shows the labels of the template it was given.
class TemplateRecordingDriver : public HeadlessDriver {
public:
    FileDialogAnswer fileDialog(const FileDialogRequest& request) override {
        custom = request.custom != nullptr;
        if (custom) {
            customTitle = request.custom->title;
            for (const ControlTemplate& c : request.custom->controls)
                labels.push_back(c.text);
        }
        return HeadlessDriver::fileDialog(request);
    }
    bool custom = false;
    std::string customTitle;
    std::vector<std::string> labels;
};

// With setting 33 on (the default) the dialog takes its texts from template 10000 of the
// language module; the module had none, so the setting did nothing.
TEST_F(MainWindowTest, TheFileDialogUsesTheModulesTemplateWhileSetting33IsOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "setting 33 on" : "setting 33 off");
        configure([&](AppSettings& s) { s.setFlag(SettingCustomFileDialog, on); });
        TemplateRecordingDriver user;
        user.fail = driver.fail;
        setCurrentDriver(&user);
        user.cancelFileDialog();
        user.click(mw::CmdAddFiles).close();
        Application(nullptr).run();
        setCurrentDriver(&driver);
        ASSERT_EQ(user.fileDialogs.size(), 1u);
        EXPECT_EQ(user.fileDialogs[0].title, "Add MP3 files");
        EXPECT_EQ(user.custom, on);
        if (on) {
            EXPECT_EQ(user.customTitle, "") << "the caller's title stands";
            EXPECT_NE(std::find(user.labels.begin(), user.labels.end(), "File ~name:"),
                      user.labels.end());
            EXPECT_NE(std::find(user.labels.begin(), user.labels.end(), "Cancel"),
                      user.labels.end());
        }
    }
}

} // namespace

namespace {

// A user who notes, whenever the title names a folder being scanned and whenever the pointer
// changes, whether the main window was on the screen then.
class WatchingUser : public HeadlessDriver {
public:
    void windowChanged(HWND window, WindowChange change) override {
        HeadlessDriver::windowChanged(window, change);
        char title[300] = "";
        if (change == WindowChange::text && WinQueryWindow(window, QW_PARENT) == HWND_DESKTOP &&
            WinQueryWindowText(window, sizeof title, title) > 0 &&
            std::string(title).rfind("Scanning ", 0) == 0)
            shownWhileScanning.push_back(WinIsWindowVisible(window) != 0);
    }
    void pointerChanged(HPOINTER pointer) override {
        HeadlessDriver::pointerChanged(pointer);
        const Application* app = currentApplication();
        shownAtPointer.push_back(app != nullptr && WinIsWindowVisible(app->mainWindow) != 0);
    }
    std::vector<bool> shownWhileScanning;
    std::vector<bool> shownAtPointer;
};

// The window appeared only after the whole start path had been loaded and its notice had
// closed. It now comes first: the start path is loaded once the window is on the screen, the
// title names each folder and the wait pointer shows meanwhile, and the notice belongs to the
// window.
TEST_F(LoadTest, TheWindowIsOnTheScreenBeforeTheStartPathIsLoaded) {
    makeTree();
    configure([](AppSettings& s) { s.setInt(SettingNotifyStyle, NotifyStyleMessageBox); });
    WatchingUser user;
    user.fail = driver.fail;
    setCurrentDriver(&user);
    HWND mainWindow = 0;
    user.answerNextMessageBox(MBID_OK);
    user.then([&](HWND w) {
        mainWindow = w;
        EXPECT_EQ(entries(w).size(), 3u);
    });
    user.close();
    run(music().c_str());
    setCurrentDriver(&driver);
    ASSERT_FALSE(user.shownWhileScanning.empty());
    for (bool shown : user.shownWhileScanning)
        EXPECT_TRUE(shown);
    ASSERT_EQ(user.pointers.size(), 2u);
    EXPECT_EQ(user.pointers[0], WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
    EXPECT_EQ(user.shownAtPointer, (std::vector<bool>{true, true}));
    ASSERT_EQ(user.messageBoxes.size(), 1u);
    EXPECT_EQ(user.messageBoxes[0].text, "3 files were added to the list.");
    EXPECT_EQ(user.messageBoxes[0].owner, mainWindow);
}

// A load opened every file it showed for writing, so a music library watching the folder took
// each as changed (IN_CLOSE_WRITE). Loading a tree and looking at each of its files writes
// nothing.
TEST_F(LoadTest, ReadingAFolderRaisesNoWriteEvent) {
    makeTree();
    WriteWatch watch(music());
    ASSERT_TRUE(watch.ready());
    driver.select(mw::IdFileList, 1)
        .select(mw::IdFileList, 2)
        .select(mw::IdFileList, 0)
        .then([&](HWND w) { EXPECT_EQ(textOf(w, mw::IdFileList), intro); });
    driver.close();
    run(music().c_str());
    WriteWatch::Seen seen = watch.take();
    EXPECT_TRUE(seen.written.empty()) << testing::PrintToString(seen.written);
    EXPECT_GE(seen.reads, 3);
}

// A load goes into the list in one batch. It must give exactly the list that adding its files
// one at a time in the order the walk finds them gives: the same entries in the same order,
// also where the list held some of them already and where names differ only in case (which
// the list's order does not tell apart, so the order of arrival decides).
TEST_F(LoadTest, ALoadGivesTheListThatAddingItsFilesOneAtATimeGives) {
    std::vector<std::string> chosen = {addMusic("mpeg1_l3_joint.mp3", "B/song.mp3"),
                                       addMusic("mpeg1_l3_joint.mp3", "a.mp3")};
    for (const char* name :
         {"A.mp3", "b/Song.MP3", "B/SONG.mp3", "c/x.mp3", "C/x.mp3", "ä.mp3", "z/Z.mp3", "Z/z.MP3"})
        addMusic("mpeg1_l3_joint.mp3", name);
    class Found : public TreeVisitor {
    public:
        void file(const std::string& path) override { paths.push_back(path); }
        std::vector<std::string> paths;
    } found;
    walkTree(music(), "*.mp3", found);
    HWND expected = WinCreateWindow(HWND_OBJECT, WC_COMBOBOX, "", CBS_DROPDOWN, 0, 0, 100, 20, 0,
                                    HWND_TOP, 1, nullptr, nullptr);
    std::vector<std::string> oneAtATime = chosen;
    oneAtATime.insert(oneAtATime.end(), found.paths.begin(), found.paths.end());
    for (const std::string& path : oneAtATime) {
        if (LONG(LONGFROMMR(WinSendMsg(expected, LM_SEARCHSTRING,
                                       MPFROM2SHORT(LSS_CASESENSITIVE, USHORT(LIT_FIRST)),
                                       MPFROMP(path.c_str())))) == LIT_NONE)
            WinSendMsg(expected, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_SORTASCENDING)),
                       MPFROMP(path.c_str()));
    }
    std::vector<std::string> listed;
    ULONG added = 0;
    driver.pickFiles(chosen);
    driver.click(mw::CmdAddFiles).then([&](HWND w) {
        added = loadPath(*currentApplication(), music().c_str());
        listed = entries(w);
        EXPECT_EQ(textOf(w, mw::IdFileCount), "10 files");
    });
    driver.close();
    run();
    EXPECT_EQ(added, 8u);
    std::vector<std::string> inOrder;
    for (LONG i = 0; i < LONG(LONGFROMMR(WinSendMsg(expected, LM_QUERYITEMCOUNT, 0, 0))); ++i) {
        char text[300] = "";
        WinSendMsg(expected, LM_QUERYITEMTEXT, MPFROM2SHORT(USHORT(i), sizeof text), MPFROMP(text));
        inOrder.emplace_back(text);
    }
    WinDestroyWindow(expected);
    EXPECT_EQ(listed, inOrder);
}

// A tree of many folders for the loads below: 40 albums of two files, 80 files.
class LongLoadTest : public LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        for (int album = 0; album < 40; ++album)
            for (const char* track : {"/1.mp3", "/2.MP3"})
                all.push_back(addMusic("mpeg1_l3_joint.mp3", "Artist " + std::to_string(album % 5) +
                                                                 "/Album " + std::to_string(album) +
                                                                 track));
        std::sort(all.begin(), all.end());
    }
    Strings all;
};

// The folders of a tree are read many at once (setting 38); the list is the same whatever
// the number of readers, one after another too.
TEST_F(LongLoadTest, TheListIsTheSameWithAnyNumberOfReaders) {
    for (LONG jobs : {1, 2, 64}) {
        SCOPED_TRACE(jobs);
        configure([jobs](AppSettings& s) { s.setInt(SettingJobs, jobs); });
        Strings listed;
        driver.then([&](HWND w) { listed = entries(w); });
        driver.close();
        run(music().c_str());
        EXPECT_EQ(listed, all);
    }
}

// While a long load runs the window is asked to keep up with it (the headless driver counts
// the questions) and its title names the folder being read; Esc stops the load: what was
// found stays listed, and the notice tells that many.
TEST_F(LongLoadTest, ALongLoadShowsItsProgressAndEscStopsIt) {
    configure([](AppSettings& s) {
        s.setInt(SettingJobs, 8);
        s.setInt(SettingNotifyStyle, NotifyStyleMessageBox);
    });
    Strings titlesAsked;
    driver.onLongWork = [&](HWND window) {
        char title[400] = "";
        WinQueryWindowText(window, sizeof title, title);
        titlesAsked.push_back(title);
        return titlesAsked.size() < 12;
    };
    driver.answerNextMessageBox(MBID_OK);
    Strings listed;
    driver.then([&](HWND w) {
        listed = entries(w);
        EXPECT_EQ(textOf(w, 0), "Tarvo 2.52");
    });
    driver.close();
    run(music().c_str());
    ASSERT_EQ(titlesAsked.size(), 12u);
    // Each folder is entered after its question: the titles name the folders as they are read.
    EXPECT_EQ(titlesAsked.back().rfind("Scanning " + music(), 0), 0u) << titlesAsked.back();
    EXPECT_FALSE(listed.empty());
    EXPECT_LT(listed.size(), all.size());
    for (const std::string& path : listed)
        EXPECT_TRUE(std::binary_search(all.begin(), all.end(), path)) << path;
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].text,
              std::to_string(listed.size()) + " files were added to the list.");
}

} // namespace
