// The real main window on the Qt screen driver (QT_QPA_PLATFORM=offscreen): started on a
// folder, it shows the folder's files, the first file's stream properties and its tag.
#include "audio/audio_file.h"
#include "base/globals.h"
#include "mainwindow/application.h"
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/qt_driver_class.h"
#include "qt_screen_run.h"
#include "support/qt_drag.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the timer saw in the running main window.
struct Seen {
    std::vector<std::string> entries;
    std::string count, sampleRate, title, artist, tagState;
    bool visible = false;
    bool typed = false, clicked = false, closed = false;
};
Seen seen;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string textOf(HWND window, ULONG id) {
    char text[300] = "";
    WinQueryWindowText(WinWindowFromID(window, id), sizeof text, text);
    return text;
}

// Looks at the running main window once, then acts as the person and closes it.
void lookAndAct(HWND main) {
    if (main != 0) {
        HWND list = WinWindowFromID(main, 24);
        LONG n = LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)));
        for (LONG i = 0; i < n; ++i) {
            char text[300] = "";
            WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(USHORT(i), sizeof text), MPFROMP(text));
            seen.entries.emplace_back(text);
        }
        seen.count = textOf(main, 25);
        seen.sampleRate = textOf(main, 6);
        seen.title = textOf(main, 11);
        seen.artist = textOf(main, 12);
        seen.tagState = textOf(main, 32);
        seen.visible = WinIsWindowVisible(main) != 0;
        // The person edits the artist, presses Save tag and closes the window.
        seen.typed = inputText(WinWindowFromID(main, 12), "Edited On Screen");
        seen.clicked = inputClick(WinWindowFromID(main, 3));
        seen.closed = inputClose(main);
    }
}

TEST(QtMainWindow, StartsOnAFolderWithItsControlsFilled) {
    fs::path root = makeScreenTestRoot("tarvo-qt");
    fs::create_directories(root / "music");
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/tag_v11_track.mp3",
                  root / "music" / "a.mp3");
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/mpeg1_l3_joint.mp3",
                  root / "music" / "b.mp3");
    std::string music = (root / "music").string();
    ASSERT_TRUE(runMainWindowOnScreen(root, music, lookAndAct));

    EXPECT_EQ(seen.entries, (std::vector<std::string>{music + "/a.mp3", music + "/b.mp3"}));
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.count, "2 files");
    EXPECT_EQ(seen.sampleRate, "44100 Hz");
    EXPECT_EQ(seen.title, "Intro");
    EXPECT_EQ(seen.artist, "The Band");
    EXPECT_EQ(seen.tagState, "ID3 v1.1 tag");
    EXPECT_TRUE(seen.typed && seen.clicked && seen.closed);
    EXPECT_STREQ(AudioFile((music + "/a.mp3").c_str()).tag.artist, "Edited On Screen");
    std::string ini;
    {
        std::ifstream in(root / "tarvo.ini");
        ini.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(ini.find("Work=\"" + music + "\""), std::string::npos) << ini;
    EXPECT_NE(ini.find("SWP=#"), std::string::npos) << ini;
    std::error_code ec;
    fs::remove_all(root, ec);
}

// Drags from a file manager onto the running main window, as Qt delivers them: the keys held
// and the objects dragged decide whether the drop is taken, and what it brings is listed.
// The indicator the person saw (moveAccepted) and whether the drop was taken.
using Dragged = SentDrag;
struct DropSeen {
    Dragged copy, link, plain;
    std::vector<std::string> afterRefused, afterDrop;
    std::string count;
    bool closed = false;
};
DropSeen dropSeen;
std::vector<std::string> dropUrls;

std::vector<std::string> listEntries(HWND main) {
    std::vector<std::string> texts;
    HWND list = WinWindowFromID(main, 24);
    LONG n = LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)));
    for (LONG i = 0; i < n; ++i) {
        char text[300] = "";
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(USHORT(i), sizeof text), MPFROMP(text));
        texts.emplace_back(text);
    }
    return texts;
}

Dragged dragOnto(QWidget* frame, const std::vector<std::string>& urls, Qt::KeyboardModifiers keys) {
    QMimeData data;
    QStringList list;
    for (const std::string& url : urls)
        list.append(QString::fromStdString(url));
    setUrlTexts(data, list);
    return sendDrag(frame, data, keys, EveryDropAction, QPoint(40, 40));
}

void dropAndLook(HWND main) {
    if (main == 0)
        return;
    auto* driver = static_cast<QtDriver*>(currentDriver());
    QWidget* frame = driver->widgetOf(main);
    const std::vector<std::string> refused = {dropUrls[0], "https://example.org/song.mp3"};
    dropSeen.copy = dragOnto(frame, dropUrls, Qt::ControlModifier);
    dragOnto(frame, refused, Qt::NoModifier); // the last object is a web link
    dropSeen.link = dragOnto(frame, refused, Qt::ControlModifier | Qt::ShiftModifier);
    postInput(main, [main] { dropSeen.afterRefused = listEntries(main); });
    dropSeen.plain = dragOnto(frame, dropUrls, Qt::NoModifier);
    // Queued after the drop, so it runs once the drop has been taken.
    postInput(main, [main] {
        dropSeen.afterDrop = listEntries(main);
        dropSeen.count = textOf(main, 25);
        dropSeen.closed = inputClose(main);
    });
}

TEST(QtMainWindow, FilesAndFoldersDroppedFromAFileManagerAreListed) {
    fs::path root = makeScreenTestRoot("tarvo-qt-drop");
    fs::create_directories(root / "start");
    fs::create_directories(root / "Band" / "Live");
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/tag_v11_track.mp3",
                  root / "Band" / "a.mp3");
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/mpeg1_l3_joint.mp3",
                  root / "Band" / "Live" / "b.mp3");
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/mpeg1_l2_stereo.mp3",
                  root / "single song.mp3");
    const std::string band = (root / "Band").string();
    const std::string single = (root / "single song.mp3").string();
    dropUrls = {QUrl::fromLocalFile(QString::fromStdString(band)).toString().toStdString(),
                QUrl::fromLocalFile(QString::fromStdString(single)).toString().toStdString()};
    ASSERT_TRUE(runMainWindowOnScreen(root, root / "start", dropAndLook));

    EXPECT_FALSE(dropSeen.copy.moveAccepted); // Ctrl: a copy is not taken
    EXPECT_FALSE(dropSeen.copy.dropAccepted);
    EXPECT_FALSE(dropSeen.link.moveAccepted); // the last object is no file
    EXPECT_TRUE(dropSeen.afterRefused.empty());
    EXPECT_TRUE(dropSeen.plain.moveAccepted);
    EXPECT_TRUE(dropSeen.plain.dropAccepted);
    EXPECT_EQ(dropSeen.afterDrop,
              (std::vector<std::string>{band + "/a.mp3", band + "/Live/b.mp3", single}));
    EXPECT_EQ(dropSeen.count, "3 files");
    EXPECT_TRUE(dropSeen.closed);
    std::error_code ec;
    fs::remove_all(root, ec);
}

// The session ends (a logout, SIGTERM) while the shown file holds edits: nothing is saved and
// nothing asked. The first time the person has closed the window and the question is open when
// the session ends; the second time the session ends while the main window waits.
bool askedBeforeTheEnd = false;

void closeWithEditsThenEndTheSession(HWND main) {
    if (main == 0)
        return;
    inputText(WinWindowFromID(main, 12), "Typed, never saved");
    QTimer::singleShot(400, [] {
        askedBeforeTheEnd = WinQueryWindowUShort(WinQueryActiveWindow(HWND_DESKTOP), QWS_ID) == 12;
        static_cast<QtDriver*>(currentDriver())->endSession();
    });
    inputClose(main); // the question waits in its own loop until the session ends
}

void endTheSessionWithEdits(HWND main) {
    if (main == 0)
        return;
    inputText(WinWindowFromID(main, 12), "Typed, never saved");
    QTimer::singleShot(200, [] { static_cast<QtDriver*>(currentDriver())->endSession(); });
}

TEST(QtMainWindow, ASessionThatEndsSavesNothingOfTheEdits) {
    for (auto* act : {closeWithEditsThenEndTheSession, endTheSessionWithEdits}) {
        fs::path root = makeScreenTestRoot("tarvo-qt-session");
        fs::create_directories(root / "music");
        const fs::path song = root / "music" / "a.mp3";
        fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/tag_v11_track.mp3", song);
        const std::string before = readBytes(song);
        ASSERT_TRUE(runMainWindowOnScreen(root, root / "music", act));
        EXPECT_EQ(readBytes(song), before);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    EXPECT_TRUE(askedBeforeTheEnd) << "closing with edits asked first";
}

} // namespace
