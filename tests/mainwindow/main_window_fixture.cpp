/*
 * Gives each test its own temporary folder, points the program's global directories at it and
 * makes a scripted driver play the user. A test first fills the folder and the profile and queues
 * the driver's steps, then starts the program, which returns once the script has closed the
 * window. The free functions read the window's state through window calls and messages to its
 * controls, so tests call them from within a scripted step, while the window exists.
 */
#include "main_window_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

void MainWindowTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "tarvo-mainwindow-XXXXXX").string();
    // mkdtemp replaces the X's in the pattern's own buffer, so the string must be writable.
    root = ::mkdtemp(pattern.data());
    fs::create_directories(root / "music");
    std::snprintf(programDirectory, PathBufferSize, "%s/", TARVO_BIN_DIR);
    std::snprintf(profileDirectory, PathBufferSize, "%s", root.c_str());
    // These are globals of the process, so values left by the previous test have to be cleared
    // here.
    languageModuleHandle = 0;
    startPath = nullptr;
    setCurrentDriver(&driver);
    driver.fail = [](const std::string& reason) { ADD_FAILURE() << reason; };
    // Results are told with beeps, so that no notice window waits for the scripted user.
    configure([](AppSettings& s) { s.setInt(SettingNotifyStyle, NotifyStyleBeeps); });
}

void MainWindowTest::TearDown() {
    // The driver is a member of the fixture, so the global pointer to it is dropped before it is
    // destroyed.
    setCurrentDriver(nullptr);
    std::error_code ec;
    // With an error code given, a failed removal does not throw out of the teardown.
    fs::remove_all(root, ec);
}

void MainWindowTest::configure(const std::function<void(AppSettings&)>& change) {
    AppSettings settings(profile().c_str());
    change(settings);
}

std::string MainWindowTest::addMusic(const std::string& name, const std::string& as) {
    fs::path target = root / "music" / (as.empty() ? name : as);
    fs::create_directories(target.parent_path());
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests" / "data" / name, target,
                  fs::copy_options::overwrite_existing);
    return target.string();
}

void MainWindowTest::run(const char* path) {
    {
        // The inner block destroys the application before the check below that none is current.
        Application app(path);
        EXPECT_EQ(app.run(), 0);
    }
    // Counts the steps of the fixture's own driver, even when a test has made another one current.
    EXPECT_EQ(driver.pendingSteps(), 0u) << "the window closed before the script ended";
    EXPECT_EQ(currentApplication(), nullptr);
}

std::string textOf(HWND dialog, USHORT id) {
    char text[1024] = "";
    WinQueryWindowText(id == 0 ? dialog : WinWindowFromID(dialog, id), sizeof text, text);
    return text;
}

std::vector<std::string> entries(HWND dialog) {
    HWND list = WinWindowFromID(dialog, mw::IdFileList);
    LONG count = LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)));
    std::vector<std::string> texts;
    for (LONG i = 0; i < count; ++i) {
        // Entries longer than 299 characters would come back cut.
        char text[300] = "";
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(USHORT(i), sizeof text), MPFROMP(text));
        texts.emplace_back(text);
    }
    return texts;
}

SHORT selectedEntry(HWND dialog) {
    // No selection comes back as 0xFFFF, which the cast to SHORT turns into -1.
    return SHORT(SHORT1FROMMR(WinSendMsg(WinWindowFromID(dialog, mw::IdFileList), LM_QUERYSELECTION,
                                         MPFROMSHORT(USHORT(LIT_FIRST)), 0)));
}

bool isEnabled(HWND dialog, USHORT id) {
    return WinIsWindowEnabled(WinWindowFromID(dialog, id)) != 0;
}

bool isVisible(HWND dialog, USHORT id) {
    return WinIsWindowVisible(WinWindowFromID(dialog, id)) != 0;
}

bool isReadOnly(HWND dialog, USHORT id) {
    return LONGFROMMR(WinSendMsg(WinWindowFromID(dialog, id), EM_QUERYREADONLY, 0, 0)) != 0;
}

bool isChecked(HWND dialog, USHORT id) {
    return LONGFROMMR(WinSendMsg(WinWindowFromID(dialog, id), BM_QUERYCHECK, 0, 0)) != 0;
}

bool menuItemHas(HWND dialog, USHORT item, USHORT attribute) {
    HWND menu = WinWindowFromID(dialog, FID_MENU);
    // TRUE makes the menu search its submenus for the item too.
    MRESULT attr =
        WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(item, TRUE), MPFROMSHORT(attribute));
    return (SHORT1FROMMR(attr) & attribute) != 0;
}

SWP placeOf(HWND dialog, USHORT id) {
    SWP place = {};
    WinQueryWindowPos(id == 0 ? dialog : WinWindowFromID(dialog, id), &place);
    return place;
}

LONG trackValue(HWND dialog) {
    LONG value = -1;
    WinSendMsg(WinWindowFromID(dialog, mw::IdTrack), SPBM_QUERYVALUE, MPFROMP(&value),
               MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
    return value;
}

std::string genreText(HWND dialog) {
    HWND genre = WinWindowFromID(dialog, mw::IdGenre);
    SHORT index = SHORT(
        SHORT1FROMMR(WinSendMsg(genre, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST)), 0)));
    char text[100] = "";
    // Without a selection the index is -1 and the result stays empty.
    if (index >= 0)
        WinSendMsg(genre, LM_QUERYITEMTEXT, MPFROM2SHORT(USHORT(index), sizeof text),
                   MPFROMP(text));
    return text;
}

std::string readFileBytes(const std::string& path) {
    // A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
