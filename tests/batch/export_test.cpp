// Export list (command 33) as a user runs it: the list file it writes, byte for byte.
#include "batch_fixture.h"
#include "settings/app_settings.h"
#include "support/file_size_limit.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

class ExportTest : public BatchTest {
protected:
    // Three tagged files whose paths are equally long.
    void threeTaggedFiles() {
        a = tagged("a.mp3", {"Alpha", "Ann", "One", "2001", "c1", 17, 1});
        b = tagged("b.mp3", {"Beta Song", "Bob", "Two", "2002", "", 0, 2});
        c = tagged("c.mp3", {"Gamma", "Cy", "Three", "2003", "long comment", 8, 3});
    }
    // Opens the export dialog, accepts it and closes the window.
    void exportAndClose(const char* path) {
        driver.chooseMenu(mw::CmdExportList).click(export_dialog::CmdOk).close();
        run(path);
    }
    // A 160 kbit/s stream (20,000 bytes a second) grown to that many seconds of playing time.
    std::string grownTo(const std::string& name, std::uintmax_t seconds) {
        std::string path = addMusic("mpeg1_l3_stereo_crc.mp3", name);
        fs::resize_file(path, seconds * 20000 + 10000);
        return path;
    }
    std::string a, b, c;
};

TEST_F(ExportTest, WithTheDefaultsEachFileGetsALineOfEightColumns) {
    threeTaggedFiles();
    exportAndClose(music().c_str());
    std::size_t p = a.size();
    std::string expected =
        pad(a, p) + " Alpha       0:00 Ann    One   2001 Rock  c1           \r\n" + pad(b, p) +
        " Beta Song   0:00 Bob    Two   2002 Blues              \r\n" + pad(c, p) +
        " Gamma       0:00 Cy     Three 2003 Jazz  long comment \r\n";
    EXPECT_EQ(contentOf(listFile), expected);
}

TEST_F(ExportTest, HeaderAndFooterFrameTheLines) {
    threeTaggedFiles();
    driver.chooseMenu(mw::CmdExportList)
        .click(export_dialog::IdHeader)
        .click(export_dialog::IdFooter)
        .click(export_dialog::CmdOk)
        .close();
    run(music().c_str());
    std::size_t p = a.size();
    std::string dashes =
        std::string(p, '-') + " --------- ------ ------ ----- ---- ----- ------------ \r\n";
    std::string expected =
        pad("Path", p) + " Title     Time   Artist Album Year Genre Comment      \r\n" + dashes +
        pad(a, p) + " Alpha       0:00 Ann    One   2001 Rock  c1           \r\n" + pad(b, p) +
        " Beta Song   0:00 Bob    Two   2002 Blues              \r\n" + pad(c, p) +
        " Gamma       0:00 Cy     Three 2003 Jazz  long comment \r\n" + dashes +
        "Total playing time:  0:00:00\r\n";
    EXPECT_EQ(contentOf(listFile), expected);
}

// The stream columns, without auto-size: the tag columns at their smallest widths, the texts
// of the sample and bit rates right-aligned.
TEST_F(ExportTest, EveryColumnWithoutAutoSize) {
    std::string path = tagged("a.mp3", {"Alpha", "Ann", "One", "2001", "c1", 17, 1});
    configure([](AppSettings& s) {
        BYTE all[ListIncludeLength] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
        s.setBlock(SettingListInclude, all, sizeof all);
        s.setFlag(SettingListAutoSize, 0);
    });
    exportAndClose(path.c_str());
    std::string expected = pad("Path", path.size()) + " " + pad("Title", 30) + " Time   " +
                           pad("Artist", 30) + " " + pad("Album", 30) + " Year " +
                           pad("Genre", 20) + " " + pad("Comment", 30) +
                           " Version Layer    Sample rate Bit rate    Channel mode         \r\n";
    for (std::size_t width :
         {path.size(), std::size_t(30), std::size_t(6), std::size_t(30), std::size_t(30),
          std::size_t(4), std::size_t(20), std::size_t(30), std::size_t(7), std::size_t(8),
          std::size_t(11), std::size_t(11), std::size_t(20)})
        expected += std::string(width, '-') + " ";
    expected += "\r\n";
    expected += pad(path, path.size()) + " " + pad("Alpha", 30) + "   0:00 " + pad("Ann", 30) +
                " " + pad("One", 30) + " 2001 " + pad("Rock", 20) + " " + pad("c1", 30) +
                " MPEG 1  Layer 3     44100 Hz  128 kbit/s Joint stereo         \r\n";
    EXPECT_EQ(contentOf(listFile), expected);
}

TEST_F(ExportTest, OnlyTaggedWithoutATaggedFileWritesTheFrameAlone) {
    std::string a = addMusic("mpeg1_l3_joint.mp3", "a.mp3");
    addMusic("mpeg1_l2_stereo.mp3", "b.mp3");
    configure([](AppSettings& s) {
        BYTE include[ListIncludeLength] = {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1};
        s.setBlock(SettingListInclude, include, sizeof include);
        s.setFlag(SettingListOnlyTagged, 1);
    });
    exportAndClose(music().c_str());
    std::string dashes = std::string(a.size(), '-') + " ---- \r\n";
    EXPECT_EQ(contentOf(listFile), pad("Path", a.size()) + " Time \r\n" + dashes + dashes +
                                       "Total playing time:  0:00:00\r\n");
}

// Playing times: minutes right-aligned in three places, seconds in two; 1000 minutes and more
// widen the line; the total counts hours without bound. Without a tagged file the time column
// is as wide as its title.
TEST_F(ExportTest, PlayingTimesAndTheirTotal) {
    std::string short1 = grownTo("a.mp3", 65);
    std::string long1 = grownTo("b.mp3", 600 * 60);
    std::string longer = grownTo("c.mp3", 1000 * 60);
    configure([](AppSettings& s) {
        BYTE include[ListIncludeLength] = {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
        s.setBlock(SettingListInclude, include, sizeof include);
    });
    exportAndClose(music().c_str());
    std::size_t p = short1.size();
    EXPECT_EQ(contentOf(listFile), pad(short1, p) + "   1:05 \r\n" + pad(long1, p) +
                                       " 600:00 \r\n" + pad(longer, p) + " 1000:00 \r\n" +
                                       std::string(p, '-') +
                                       " ---- \r\nTotal playing time: 26:41:05\r\n");
}

TEST_F(ExportTest, ThePathColumnKeepsItsWidthAfterTheLongestEntryWasRemoved) {
    std::string shortPath = tagged("a.mp3", {"A", "", "", "", "", 0, 0});
    std::string longPath = tagged("a much longer name.mp3", {"B", "", "", "", "", 0, 0});
    configure([](AppSettings& s) {
        BYTE include[ListIncludeLength] = {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
        s.setBlock(SettingListInclude, include, sizeof include);
    });
    // The long name sorts first ("a " before "a."): it is the entry removed.
    driver.then([&](HWND w) { ASSERT_EQ(entries(w)[0], longPath); });
    driver.chooseMenu(mw::CmdRemoveEntry)
        .chooseMenu(mw::CmdExportList)
        .click(export_dialog::CmdOk)
        .close();
    run(music().c_str());
    std::size_t p = longPath.size();
    EXPECT_EQ(contentOf(listFile), pad("Path", p) + " Title \r\n" + std::string(p, '-') +
                                       " ----- \r\n" + pad(shortPath, p) + " A     \r\n");
}

TEST_F(ExportTest, TheWrittenListIsTold) {
    threeTaggedFiles();
    notifyWithBoxes();
    exportAndClose(music().c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(boxTexts()[0], "List written: The list was written to " + listFile + ".");
    EXPECT_EQ(driver.messageBoxes[0].style, MB_OK | MB_INFORMATION | MB_MOVEABLE);
    EXPECT_EQ(driver.titles.back(), "Tarvo 2.52");
    EXPECT_NE(std::find(driver.titles.begin(), driver.titles.end(), "Reading " + b),
              driver.titles.end());
    EXPECT_NE(std::find(driver.titles.begin(), driver.titles.end(), "Writing " + b),
              driver.titles.end());
}

// A list file that cannot be created is reported; nothing is written and nothing is told.
TEST_F(ExportTest, AListFileInAFolderThatIsNotThere) {
    threeTaggedFiles();
    notifyWithBoxes();
    listFile = (root / "missing" / "list.txt").string();
    configure([&](AppSettings& s) { s.setString(SettingListFile, listFile.c_str()); });
    exportAndClose(music().c_str());
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"List file: Could not open the list file " +
                                                    listFile + " for writing."}));
    EXPECT_EQ(driver.messageBoxes[0].style, MB_OK | MB_ERROR | MB_MOVEABLE);
    EXPECT_FALSE(fs::exists(root / "missing"));
}

// The disk fills up while the list is written (RLIMIT_FSIZE stands in for a full disk): the
// failure is told with the file's name and the system's reason, no "list written" follows, and
// the list written before stays whole, with no temporary file left beside it.
TEST_F(ExportTest, AFullDiskLeavesThePreviousListWhole) {
    threeTaggedFiles();
    notifyWithBoxes();
    { std::ofstream(listFile, std::ios::binary) << "the old list\r\n"; }
    std::unique_ptr<FileSizeLimit> limit;
    driver.chooseMenu(mw::CmdExportList).then([&](HWND) {
        limit = std::make_unique<FileSizeLimit>(40);
    });
    driver.click(export_dialog::CmdOk).then([&](HWND) { limit.reset(); }).close();
    run(music().c_str());
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              "List file: Could not write the list file " + listFile +
                              ": File too large. A list written before stays as it was."}));
    EXPECT_EQ(contentOf(listFile), "the old list\r\n");
    for (const auto& entry : fs::directory_iterator(root))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

// A list file name that is a symbolic link: the link stays and its target gets the list.
TEST_F(ExportTest, ASymbolicLinkKeepsPointingAtItsTarget) {
    threeTaggedFiles();
    fs::create_directories(root / "lists");
    std::string target = (root / "lists" / "real.txt").string();
    { std::ofstream(target) << "old"; }
    fs::create_symlink(target, listFile);
    exportAndClose(music().c_str());
    EXPECT_TRUE(fs::is_symlink(listFile));
    EXPECT_EQ(fs::read_symlink(listFile), target);
    EXPECT_EQ(contentOf(target).substr(0, a.size()), a);
}

// [List] File naming a FIFO or a device made it a regular file. A FIFO that nothing reads is
// refused with the box for a list file that cannot be opened, and stays a FIFO.
TEST_F(ExportTest, AFifoThatNothingReadsIsRefusedAndStays) {
    threeTaggedFiles();
    notifyWithBoxes();
    listFile = (root / "fifo").string();
    ASSERT_EQ(mkfifo(listFile.c_str(), 0600), 0);
    configure([&](AppSettings& s) { s.setString(SettingListFile, listFile.c_str()); });
    exportAndClose(music().c_str());
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"List file: Could not open the list file " +
                                                    listFile + " for writing."}));
    EXPECT_TRUE(fs::is_fifo(listFile));
}

// A character device (a node of /dev/null's numbers of our own) is written in place and stays
// one.
TEST_F(ExportTest, ACharacterDeviceIsWrittenInPlaceAndStays) {
    threeTaggedFiles();
    notifyWithBoxes();
    listFile = (root / "null").string();
    if (mknod(listFile.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    configure([&](AppSettings& s) { s.setString(SettingListFile, listFile.c_str()); });
    exportAndClose(music().c_str());
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"List written: The list was written to " +
                                                    listFile + "."}));
    EXPECT_TRUE(fs::is_character_file(listFile));
}

// A newline or an escape in a tag text went into the list file as it was, and a newline broke
// the table's lines. Control characters show as "?", as tarvo-cli shows them on a terminal,
// and take their one column each.
TEST_F(ExportTest, ControlCharactersInTagTextsShowAsQuestionMarks) {
    std::string a = tagged("a.mp3", {"x\ny", "t\tab", "", "", "\x1b[2J", 0, 0});
    configure([](AppSettings& s) {
        BYTE include[ListIncludeLength] = {1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0};
        s.setBlock(SettingListInclude, include, sizeof include);
    });
    exportAndClose(music().c_str());
    EXPECT_EQ(contentOf(listFile), a + " x?y   t?ab   ?[2J    \r\n");
}

// Tag texts are written as UTF-8, decoded from the tag character set (ISO-8859-1 here), and
// columns are as wide as their texts' characters: "Ærøskøbing" takes 10, as "Plain     ".
TEST_F(ExportTest, TagTextsAreUtf8AndColumnsCountCharacters) {
    std::string a = tagged("a.mp3", {"\xC6r\xF8sk\xF8"
                                     "bing",
                                     "Ann", "One", "2001", "c1", 17, 1});
    std::string b = tagged("b.mp3", {"Plain", "Bj\xF6rk", "Two", "2002", "", 0, 2});
    driver.chooseMenu(mw::CmdExportList)
        .click(export_dialog::IdHeader)
        .click(export_dialog::CmdOk)
        .close();
    run(music().c_str());
    std::size_t p = a.size();
    std::string expected =
        pad("Path", p) + " Title      Time   Artist Album Year Genre Comment \r\n" +
        std::string(p, '-') + " ---------- ------ ------ ----- ---- ----- ------- \r\n" +
        pad(a, p) + " Ærøskøbing   0:00 Ann    One   2001 Rock  c1      \r\n" + pad(b, p) +
        " Plain        0:00 Björk  Two   2002 Blues         \r\n";
    EXPECT_EQ(contentOf(listFile), expected);
}

// Wide letters take two columns, as a fixed-width font shows them; with the German module a
// title with an umlaut ("Länge") lines up as well.
TEST_F(ExportTest, WideLettersTakeTwoColumns) {
    std::string a = tagged("a.mp3", {"東京", "Ann", "", "", "", NoGenre, 0});
    std::string b = tagged("b.mp3", {"ab", "Bob", "", "", "", NoGenre, 0});
    configure([](AppSettings& s) {
        s.setString(SettingTagCodepage, "UTF-8");
        s.setString(SettingLanguage, "deutsch");
        BYTE columns[ListIncludeLength] = {1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
        s.setBlock(SettingListInclude, columns, sizeof columns);
    });
    driver.chooseMenu(mw::CmdExportList).click(export_dialog::CmdOk).close();
    run(music().c_str());
    std::size_t p = a.size();
    std::string expected = pad("Pfad", p) + " Titel Länge  Interpret \r\n" + std::string(p, '-') +
                           " ----- ------ --------- \r\n" + pad(a, p) +
                           " 東京    0:00 Ann       \r\n" + pad(b, p) +
                           " ab      0:00 Bob       \r\n";
    EXPECT_EQ(contentOf(listFile), expected);
}

// A file name that is not UTF-8 is written as its bytes, and counts one column for each byte
// that is no character, as an editor shows one mark for it.
TEST_F(ExportTest, AFileNameThatIsNotUtf8IsWrittenAsItsBytes) {
    std::string latin = tagged("Caf\xE9.mp3", {"One", "", "", "", "", NoGenre, 0});
    std::string utf8 = tagged("Café.mp3", {"Two", "", "", "", "", NoGenre, 0});
    configure([](AppSettings& s) {
        BYTE columns[ListIncludeLength] = {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
        s.setBlock(SettingListInclude, columns, sizeof columns);
    });
    exportAndClose(music().c_str());
    EXPECT_EQ(contentOf(listFile), utf8 + " Two   \r\n" + latin + " One   \r\n");
}

// Export list reads its files many at once (setting 38): the list file, every box and every
// progress title are those of one file after another, also where files fail to load (one
// gone since it was listed, a FIFO in a file's place, one without a frame header).
TEST_F(ExportTest, ManyReadersWriteWhatOneReaderWrites) {
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i) {
        std::string n = std::to_string(i);
        paths.push_back(
            tagged("Album " + std::to_string(i % 4) + "/" + n + ".mp3",
                   {"Title " + n, "Artist " + std::to_string(i % 3), "Album", "2001",
                    std::string(std::size_t(i % 7), 'c'), USHORT(i % 20), USHORT(i % 5)},
                   i % 2 == 0 ? "mpeg1_l3_joint.mp3" : "mpeg2_l2_stereo.mp3"));
    }
    addMusic("garbage.mp3", "Album 1/garbage.mp3");
    notifyWithBoxes();
    configure([](AppSettings& s) {
        s.setFlag(SettingNoInvalidMp3Warning, 0);
        BYTE all[ListIncludeLength] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        s.setBlock(SettingListInclude, all, sizeof all);
    });
    struct Seen {
        std::string list;
        std::vector<std::string> boxes;
        std::vector<std::string> titles;
        bool operator==(const Seen&) const = default;
    };
    auto exportWith = [&](LONG jobs) {
        configure([jobs](AppSettings& s) { s.setInt(SettingJobs, jobs); });
        driver.messageBoxes.clear();
        driver.chooseMenu(mw::CmdExportList)
            .then([&](HWND) {
                fs::remove(paths[7]);
                fs::remove(paths[20]);
                mkfifo(paths[20].c_str(), 0600);
                driver.titles.clear();
            })
            .click(export_dialog::CmdOk)
            .close();
        run(music().c_str());
        Seen seen{contentOf(listFile), boxTexts(), driver.titles};
        addMusic("mpeg1_l3_joint.mp3", paths[7].substr(music().size() + 1));
        fs::remove(paths[20]);
        addMusic("mpeg1_l3_joint.mp3", paths[20].substr(music().size() + 1));
        return seen;
    };
    Seen one = exportWith(1);
    EXPECT_NE(one.list.find("Title 39"), std::string::npos) << one.list;
    EXPECT_GE(one.boxes.size(), 4u) << testing::PrintToString(one.boxes);
    for (LONG jobs : {4, 64}) {
        SCOPED_TRACE(jobs);
        Seen many = exportWith(jobs);
        EXPECT_EQ(many.list, one.list);
        EXPECT_EQ(many.boxes, one.boxes);
        EXPECT_EQ(many.titles, one.titles);
    }
}

// Esc while the list is exported stops it: no file after is started, nothing is written (the
// old list stays), nothing is told, and the window is itself again.
TEST_F(ExportTest, EscStopsTheExportAndTheOldListStays) {
    for (int i = 0; i < 30; ++i)
        tagged(std::to_string(i) + ".mp3", {"T", "A", "", "", "", NoGenre, 0});
    notifyWithBoxes();
    configure([](AppSettings& s) { s.setInt(SettingJobs, 4); });
    { std::ofstream(listFile, std::ios::binary) << "the old list\r\n"; }
    int questions = 0;
    HWND asker = 0, mainWindow = 0;
    driver.chooseMenu(mw::CmdExportList)
        .then([&](HWND) {
            driver.onLongWork = [&](HWND window) {
                asker = window;
                return ++questions < 10;
            };
        })
        .click(export_dialog::CmdOk)
        .then([&](HWND w) {
            driver.onLongWork = nullptr;
            mainWindow = w;
            EXPECT_EQ(textOf(w, 0), "Tarvo 2.52");
        })
        .close();
    run(music().c_str());
    EXPECT_EQ(questions, 10); // asked after each file: the tenth said stop
    EXPECT_EQ(asker, mainWindow);
    EXPECT_EQ(contentOf(listFile), "the old list\r\n");
    EXPECT_TRUE(driver.messageBoxes.empty()) << testing::PrintToString(boxTexts());
}

} // namespace
