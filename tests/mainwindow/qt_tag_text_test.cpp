// Tag texts and file names on the Qt screen (offscreen): a Latin-1 tag shows as its letters, a
// file name that is not UTF-8 shows its bytes escaped, and a letter typed into the title field
// on the screen reaches the file in the tag character set while the other bytes stay.
#include "mainwindow/application.h"
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/qt_driver_class.h"
#include "qt_screen_run.h"

#include <QComboBox>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Seen {
    std::string fileList, title, artist;
};
Seen seen;

template <typename Widget> Widget* widgetOf(HWND main, USHORT id) {
    auto* driver = dynamic_cast<QtDriver*>(currentDriver());
    return driver ? qobject_cast<Widget*>(driver->widgetOf(WinWindowFromID(main, id))) : nullptr;
}

// Reads what the screen shows, types "ö" at the end of the title, saves and closes.
void readTypeAndSave(HWND main) {
    auto* list = widgetOf<QComboBox>(main, 24);
    auto* title = widgetOf<QLineEdit>(main, 11);
    auto* artist = widgetOf<QLineEdit>(main, 12);
    if (list == nullptr || title == nullptr || artist == nullptr) {
        inputClose(main);
        return;
    }
    seen.fileList = list->currentText().toStdString();
    seen.title = title->text().toStdString();
    seen.artist = artist->text().toStdString();
    title->setCursorPosition(int(title->text().size()));
    title->insert(QString::fromUtf8("ö")); // as typing does: the edit waits for the model
    postInput(main, [main] {
        inputClick(WinWindowFromID(main, 3));
        inputClose(main);
    });
}

// The screen is brought up to date from the model before the person's actions run.
void actOnTheScreen(HWND main) {
    if (main != 0)
        postInput(main, [main] { readTypeAndSave(main); });
}

std::string tagOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.substr(bytes.size() - 128);
}

TEST(QtTagText, Latin1TagAndAFileNameThatIsNotUtf8OnTheScreen) {
    fs::path root = makeScreenTestRoot("tarvo-qt-tagtext");
    fs::create_directories(root / "music");
    fs::path file = root / "music" / "Caf\xE9.mp3";
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/tag_latin1.mp3", file);
    std::string before = tagOf(file);
    ASSERT_TRUE(runMainWindowOnScreen(root, root / "music", actOnTheScreen));
    EXPECT_EQ(seen.fileList, (root / "music").string() + "/Caf\\xE9.mp3");
    EXPECT_EQ(seen.title, "Café über");
    EXPECT_EQ(seen.artist, "Ærøskøbing");
    std::string after = tagOf(file);
    EXPECT_EQ(after.substr(3, 11), std::string("Caf\xE9 \xFC"
                                               "ber\xF6\0",
                                               11));
    EXPECT_EQ(after.substr(33, 60), before.substr(33, 60)) << "artist and album untouched";
    fs::remove_all(root);
}

} // namespace
