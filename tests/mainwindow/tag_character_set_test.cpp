// The tag character set in the main window: the fields show the tag's bytes decoded in
// setting 36's code page and store what the person types encoded in it; bytes nobody edited
// reach the file unchanged, whatever they are; the View submenu switches the set at once.
#include "audio/audio_file.h"
#include "batch/plan_dialog.h"
#include "main_window_fixture.h"
#include "platform/pm/notebook.h"
#include "settings/tag_codepage.h"

#include <sys/stat.h>

namespace {

constexpr std::size_t TagSize = 128;
// Offsets of the text fields in the 128 bytes of a tag, and their sizes.
struct TagSpan {
    std::size_t at, size;
};
constexpr TagSpan TitleBytes = {3, 30};
constexpr TagSpan ArtistBytes = {33, 30};
constexpr TagSpan AlbumBytes = {63, 30};
constexpr TagSpan CommentBytes = {97, 28};

// The commands of the View submenu's items.
constexpr USHORT Latin1Item = 130;
constexpr USHORT Windows1251Item = 138;
constexpr USHORT Utf8Item = 145;

// tests/data/tag_latin1.mp3, as mutagen wrote it in ISO-8859-1.
const std::string Latin1Title = "Caf\xE9 \xFC"
                                "ber";
const std::string Latin1Artist = "\xC6r\xF8sk\xF8"
                                 "bing";

std::string tagOf(const std::string& path) {
    std::string bytes = readFileBytes(path);
    return bytes.size() < TagSize ? "" : bytes.substr(bytes.size() - TagSize);
}

// The text of a field as the tag holds it, up to its first NUL.
std::string fieldOf(const std::string& tag, TagSpan span) {
    std::string field = tag.substr(span.at, span.size);
    return field.substr(0, field.find('\0'));
}

timespec modified(const std::string& path) {
    struct stat status = {};
    stat(path.c_str(), &status);
    return status.st_mtim;
}

class TagCharacterSetTest : public MainWindowTest {
protected:
    void useCodePage(const char* name) {
        configure([&](AppSettings& s) { setTagCodePage(s, *findCodePage(name)); });
    }
};

TEST_F(TagCharacterSetTest, ALatin1TagIsShownAsItsLettersAndEveryEditKeepsItsAccents) {
    std::string path = addMusic("tag_latin1.mp3", "Latin.mp3");
    std::string before = tagOf(path);
    driver.then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), "Café über");
        EXPECT_EQ(textOf(w, mw::IdArtist), "Ærøskøbing");
        EXPECT_EQ(textOf(w, mw::IdAlbum), "Señor Niño");
        EXPECT_EQ(textOf(w, mw::IdComment), "Grüße");
        EXPECT_TRUE(menuItemHas(w, Latin1Item, MIA_CHECKED));
        EXPECT_FALSE(menuItemHas(w, Utf8Item, MIA_CHECKED));
    });
    driver.type(mw::IdTitle, "Café übers").click(mw::CmdSaveTag);
    driver.close();
    run(path.c_str());
    std::string after = tagOf(path);
    EXPECT_EQ(fieldOf(after, TitleBytes), Latin1Title + "s");
    for (TagSpan span : {ArtistBytes, AlbumBytes, CommentBytes})
        EXPECT_EQ(fieldOf(after, span), fieldOf(before, span));
}

// UTF-8 chosen, Latin-1 bytes found: each byte shows as a mark, and survives byte for byte
// a save of another field, or of its own field with a letter added.
TEST_F(TagCharacterSetTest, UndecodableBytesShowAsMarksAndSurviveASave) {
    useCodePage("UTF-8");
    std::string path = addMusic("tag_latin1.mp3", "Latin.mp3");
    std::string before = tagOf(path);
    driver.then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), "Caf\uFFFD \uFFFDber");
        EXPECT_EQ(textOf(w, mw::IdArtist), "\uFFFDr\uFFFDsk\uFFFDbing") << "one mark for each byte";
        EXPECT_TRUE(menuItemHas(w, Utf8Item, MIA_CHECKED));
    });
    driver.type(mw::IdAlbum, "New album").click(mw::CmdSaveTag);
    // One edit after another, as a person makes them: a letter added, the first mark deleted,
    // a letter added.
    driver.type(mw::IdTitle, "Caf\uFFFD \uFFFDbers");
    driver.type(mw::IdArtist, "r\uFFFDsk\uFFFDbing")
        .type(mw::IdArtist, "r\uFFFDsk\uFFFDbing!")
        .click(mw::CmdSaveTag);
    driver.close();
    run(path.c_str());
    std::string after = tagOf(path);
    EXPECT_EQ(fieldOf(after, AlbumBytes), "New album");
    EXPECT_EQ(fieldOf(after, TitleBytes), Latin1Title + "s");
    EXPECT_EQ(fieldOf(after, ArtistBytes), "r\xF8sk\xF8"
                                           "bing!")
        << "the mark deleted took its byte along, the other kept its own";
    EXPECT_EQ(fieldOf(after, CommentBytes), fieldOf(before, CommentBytes));
}

TEST_F(TagCharacterSetTest, ACharacterTheSetCannotHoldIsRefusedAsItIsTyped) {
    std::string path = addMusic("mpeg1_l3_joint.mp3", "Song.mp3");
    std::size_t beepsBefore = 0;
    driver.type(mw::IdTitle, "").then([&](HWND) { beepsBefore = driver.beeps.size(); });
    driver.type(mw::IdTitle, "Moscow Москва").then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), "Moscow ") << "each Cyrillic letter refused";
        EXPECT_GT(driver.beeps.size(), beepsBefore);
    });
    driver.paste(mw::IdTitle, "€").then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), "Moscow ");
    });
    driver.chooseMenu(Windows1251Item).type(mw::IdArtist, "Москва €").then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdArtist), "Москва €") << "both are in Windows-1251";
    });
    driver.click(mw::CmdSaveTag).close();
    run(path.c_str());
    std::string tag = tagOf(path);
    EXPECT_EQ(fieldOf(tag, TitleBytes), "Moscow ") << "a tag keeps a trailing space it is given";
    EXPECT_EQ(fieldOf(tag, ArtistBytes), "\xCC\xEE\xF1\xEA\xE2\xE0 \x88");
}

// The limit counts bytes of the set: 30 "é" fit in ISO-8859-1, where UTF-8 holds 15.
TEST_F(TagCharacterSetTest, TheLimitCountsBytesOfTheSet) {
    struct Case {
        const char* codePage;
        std::size_t fit;
        char byte; // the first byte of each stored "é"
    };
    for (Case c : {Case{"ISO-8859-1", 30, '\xE9'}, Case{"UTF-8", 15, '\xC3'}}) {
        SCOPED_TRACE(c.codePage);
        useCodePage(c.codePage);
        std::string path = addMusic("mpeg1_l3_joint.mp3", std::string(c.codePage) + ".mp3");
        std::string typed;
        for (int i = 0; i < 31; ++i)
            typed += "é";
        std::string fitting;
        for (std::size_t i = 0; i < c.fit; ++i)
            fitting += "é";
        driver.type(mw::IdTitle, typed).then([&](HWND w) {
            EXPECT_EQ(textOf(w, mw::IdTitle), fitting);
        });
        driver.type(mw::IdYear, "é1999").then([&](HWND w) {
            EXPECT_EQ(textOf(w, mw::IdYear), c.fit == 30 ? "é199" : "é19");
        });
        driver.click(mw::CmdSaveTag).close();
        run(path.c_str());
        std::string title = fieldOf(tagOf(path), TitleBytes);
        EXPECT_EQ(title.size(), 30u);
        EXPECT_EQ(title[0], c.byte);
    }
}

// Switching redraws the fields from the same bytes: nothing is written, the file keeps its
// bytes and time, and the set chosen is the one the next run starts with.
TEST_F(TagCharacterSetTest, SwitchingTheSetRedrawsTheFieldsWithoutWriting) {
    std::string path = addMusic("tag_cp1251.mp3", "Cyrillic.mp3");
    std::string bytes = readFileBytes(path);
    timespec before = modified(path);
    driver.then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), "Ìîñêâà") << "Windows-1251 bytes read as ISO-8859-1";
    });
    driver.chooseMenu(Windows1251Item).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), "Москва");
        EXPECT_EQ(textOf(w, mw::IdArtist), "Чайковский");
        EXPECT_EQ(textOf(w, mw::IdAlbum), "Времена года");
        EXPECT_TRUE(menuItemHas(w, Windows1251Item, MIA_CHECKED));
        EXPECT_FALSE(menuItemHas(w, Latin1Item, MIA_CHECKED));
    });
    driver.chooseMenu(Utf8Item).then(
        [&](HWND w) { EXPECT_EQ(textOf(w, mw::IdTitle), "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"); });
    driver.chooseMenu(Windows1251Item).close();
    run(path.c_str());
    EXPECT_EQ(readFileBytes(path), bytes);
    timespec after = modified(path);
    EXPECT_EQ(after.tv_sec, before.tv_sec);
    EXPECT_EQ(after.tv_nsec, before.tv_nsec);
    EXPECT_STREQ(AppSettings(profile().c_str()).getString(SettingTagCodepage), "Windows-1251");
}

// An edit made before a switch is kept as the bytes it was typed as.
TEST_F(TagCharacterSetTest, AnEditMadeBeforeASwitchKeepsItsBytes) {
    std::string path = addMusic("mpeg1_l3_joint.mp3", "Song.mp3");
    driver.type(mw::IdTitle, "é").chooseMenu(Windows1251Item).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), "й") << "byte E9 in Windows-1251";
    });
    driver.click(mw::CmdSaveTag).close();
    run(path.c_str());
    EXPECT_EQ(fieldOf(tagOf(path), TitleBytes), "\xE9");
}

// Next carries the fields' bytes over by the keep rules, marks included.
TEST_F(TagCharacterSetTest, KeptFieldsCarryTheirBytes) {
    useCodePage("UTF-8");
    configure([](AppSettings& s) { s.setFlag(SettingKeepTagInfo, 1); });
    addMusic("tag_latin1.mp3", "1 First.mp3");
    std::string second = addMusic("mpeg1_l3_joint.mp3", "2 Second.mp3");
    std::string third = addMusic("mpeg2_l3_joint.mp3", "3 Third.mp3");
    driver.chooseMenu(mw::CmdNextFile).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdArtist), "\uFFFDr\uFFFDsk\uFFFDbing");
        EXPECT_EQ(textOf(w, mw::IdAlbum), "Se\uFFFDor Ni\uFFFDo");
    });
    driver.chooseMenu(mw::CmdNextFile).click(mw::CmdSaveTag).close();
    run(music().c_str());
    for (const std::string& path : {second, third}) {
        std::string tag = tagOf(path);
        EXPECT_EQ(fieldOf(tag, ArtistBytes), Latin1Artist) << path;
        EXPECT_EQ(fieldOf(tag, AlbumBytes), "Se\xF1or Ni\xF1o") << path;
    }
}

// Apply to all writes the shown fields' bytes into every file, marks included.
TEST_F(TagCharacterSetTest, AppliedFieldsCarryTheirBytes) {
    useCodePage("UTF-8");
    std::string first = addMusic("tag_latin1.mp3", "1 First.mp3");
    std::string second = addMusic("mpeg1_l3_joint.mp3", "2 Second.mp3");
    std::string third = addMusic("tag_v11_track.mp3", "3 Third.mp3");
    driver.type(mw::IdComment, "")
        .chooseMenu(mw::CmdApplyTagToAll)
        .click(plan_dialog::CmdGo)
        .close();
    run(music().c_str());
    for (const std::string& path : {first, second, third}) {
        std::string tag = tagOf(path);
        EXPECT_EQ(fieldOf(tag, TitleBytes), Latin1Title) << path;
        EXPECT_EQ(fieldOf(tag, ArtistBytes), Latin1Artist) << path;
    }
    EXPECT_EQ(fieldOf(tagOf(third), CommentBytes), "Nice") << "an empty field is not applied";
}

// The title made of a file name: UTF-8 letters stored in the set where it holds them, "?"
// where it does not, and a byte of the name that is not UTF-8 as "?".
TEST_F(TagCharacterSetTest, TheTitleFromTheFileNameIsEncodedInTheSet) {
    struct Case {
        const char* codePage;
        const char* name;
        const char* title; // bytes in the tag
    };
    const Case cases[] = {
        {"ISO-8859-1", "Ærøskøbing.mp3",
         "\xC6r\xF8sk\xF8"
         "bing"},
        {"ISO-8859-1", "Москва.mp3", "??????"},
        {"Windows-1251", "Москва.mp3", "\xCC\xEE\xF1\xEA\xE2\xE0"},
        {"UTF-8", "Caf\xE9.mp3", "Caf?"},
        {"UTF-8", "Ærøskøbing.mp3", "Ærøskøbing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codePage) + " " + c.name);
        useCodePage(c.codePage);
        fs::remove_all(music());
        std::string path = addMusic("mpeg1_l3_joint.mp3", c.name);
        driver.click(mw::CmdSaveTag).close();
        run(path.c_str());
        EXPECT_EQ(fieldOf(tagOf(path), TitleBytes), c.title);
    }
}

// Each item of the View submenu names the code page its command stands for, in every
// language, and the items act as one radio group.
TEST_F(TagCharacterSetTest, EachItemNamesTheCodePageOfItsCommandInEveryLanguage) {
    for (const char* language : {"english", "deutsch"}) {
        SCOPED_TRACE(language);
        configure([&](AppSettings& s) { s.setString(SettingLanguage, language); });
        int items = 0;
        driver.then([&](HWND w) {
            HWND menu = WinWindowFromID(w, FID_MENU);
            for (const CodePage& page : codePages()) {
                USHORT id = USHORT(Latin1Item + codePageIndex(page));
                char text[100] = "";
                if (SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text),
                                            MPFROMP(text))) == 0)
                    continue;
                ++items;
                std::string name = text;
                std::erase(name, '~');
                EXPECT_NE(name.find(page.name), std::string::npos) << name;
                EXPECT_EQ(menuItemHas(w, id, MIA_CHECKED), id == Latin1Item) << name;
            }
        });
        driver.chooseMenu(Utf8Item).then([&](HWND w) {
            for (const CodePage& page : codePages()) {
                USHORT id = USHORT(Latin1Item + codePageIndex(page));
                EXPECT_EQ(menuItemHas(w, id, MIA_CHECKED), id == Utf8Item) << page.name;
            }
        });
        driver.chooseMenu(Latin1Item).close();
        run();
        EXPECT_GE(items, 8);
    }
}

// File names are bytes: a folder and files whose names are not UTF-8 are listed, scanned (the
// title names the folder), opened, saved and reported with every byte as it is.
TEST_F(TagCharacterSetTest, FileNamesThatAreNotUtf8KeepTheirBytes) {
    std::string first = addMusic("tag_latin1.mp3", "M\xFCsik/1 Caf\xE9.mp3");
    std::string second = addMusic("mpeg1_l3_joint.mp3", "M\xFCsik/2 \xFF.mp3");
    std::string folder = (root / "music" / "M\xFCsik").string();
    driver.then([&](HWND w) {
        EXPECT_EQ(entries(w), (std::vector<std::string>{first, second}));
        EXPECT_EQ(textOf(w, mw::IdTitle), "Café über");
    });
    driver.type(mw::IdTitle, "Café").click(mw::CmdSaveTag).then([&](HWND) { fs::remove(second); });
    driver.select(mw::IdFileList, 1).close();
    run(music().c_str());
    EXPECT_EQ(fieldOf(tagOf(first), TitleBytes), "Caf\xE9");
    EXPECT_NE(std::find(driver.titles.begin(), driver.titles.end(), "Scanning " + folder),
              driver.titles.end());
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].text,
              "Could not open " + second + " (No such file or directory).");
}

// The extras page of the settings notebook lists every code page under its module's name;
// one chosen there is the tag character set once the notebook closes: the fields show the
// file in it, the View submenu checks it, and nothing is written.
TEST_F(TagCharacterSetTest, TheNotebooksExtrasPageChoosesFromEveryCodePage) {
    enum : USHORT { Settings = 28, Book = 89, NotebookOk = 43, CodePageBox = 86 };
    constexpr LONG ExtrasTab = 2;
    for (const char* language : {"english", "deutsch"}) {
        SCOPED_TRACE(language);
        configure([&](AppSettings& s) {
            s.setString(SettingLanguage, language);
            setTagCodePage(s, *findCodePage("ISO-8859-1"));
        });
        fs::remove_all(music());
        std::string path = addMusic("tag_cp1251.mp3", "Cyrillic.mp3");
        std::string bytes = readFileBytes(path);
        driver.chooseMenu(Settings).turnPage(Book, ExtrasTab).then([&](HWND notebook) {
            HWND book = WinWindowFromID(notebook, Book);
            ULONG top = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_TOP, 0)));
            HWND page =
                HWND(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(top), 0)));
            HWND box = WinWindowFromID(page, CodePageBox);
            ASSERT_EQ(LONGFROMMR(WinSendMsg(box, LM_QUERYITEMCOUNT, 0, 0)),
                      LONG(codePages().size()));
            for (const CodePage& codePage : codePages()) {
                char text[100] = "";
                WinSendMsg(box, LM_QUERYITEMTEXT,
                           MPFROM2SHORT(USHORT(codePageIndex(codePage)), sizeof text),
                           MPFROMP(text));
                EXPECT_NE(std::string(text).find(codePage.name), std::string::npos) << text;
            }
            EXPECT_EQ(HeadlessDriver::viewOf(notebook, CodePageBox).selected, std::vector<LONG>{0});
        });
        driver.select(CodePageBox, LONG(codePageIndex(*findCodePage("Windows-1251"))));
        driver.click(NotebookOk).then([&](HWND w) {
            EXPECT_EQ(textOf(w, mw::IdTitle), "Москва");
            EXPECT_TRUE(menuItemHas(w, Windows1251Item, MIA_CHECKED));
            EXPECT_FALSE(menuItemHas(w, Latin1Item, MIA_CHECKED));
        });
        driver.type(mw::IdArtist, "Жуков").click(mw::CmdSaveTag).close();
        run(path.c_str());
        EXPECT_EQ(fieldOf(tagOf(path), ArtistBytes), "\xC6\xF3\xEA\xEE\xE2");
        EXPECT_EQ(fieldOf(tagOf(path), TitleBytes),
                  fieldOf(bytes.substr(bytes.size() - 128), TitleBytes));
        EXPECT_STREQ(AppSettings(profile().c_str()).getString(SettingTagCodepage), "Windows-1251");
    }
}

} // namespace
