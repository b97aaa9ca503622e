// Rename all files (command 57): the rename dialog with the new name of every listed file,
// and the files on disk and in the list afterwards.
#include "batch_fixture.h"
#include "settings/app_settings.h"

#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

namespace {

using Strings = std::vector<std::string>;

class RenameAllTest : public BatchTest {
protected:
    std::string inMusic(const std::string& name) const { return (root / "music" / name).string(); }
    // Opens the rename dialog with a template and renames.
    void renameWith(const std::string& templateText) {
        driver.chooseMenu(mw::CmdRenameAll)
            .type(rename_dialog::IdTemplate, templateText)
            .click(rename_dialog::CmdRename);
    }
};

// Colons and spaces become underscores, a name taken on the disk or by a file renamed before
// gets a number, and each entry takes its file's new path where it stood: the list is not
// sorted again.
TEST_F(RenameAllTest, ColonsSpacesAndTakenNames) {
    tagged("a.mp3", {"Who: Me?", "", "", "", "", 0, 0});
    tagged("b.mp3", {"Who: Me?", "", "", "", "", 0, 0});
    tagged("c.mp3", {"Other Song", "", "", "", "", 0, 0});
    fs::create_directory(inMusic("Other_Song.mp3")); // the name is taken
    notifyWithBoxes();
    driver.chooseMenu(mw::CmdRenameAll).click(rename_dialog::CmdRename).then([&](HWND w) {
        EXPECT_EQ(entries(w), (Strings{inMusic("Who__Me_.mp3"), inMusic("Who__Me__1.mp3"),
                                       inMusic("Other_Song_1.mp3")}));
        EXPECT_EQ(textOf(w, mw::IdFileList), inMusic("Who__Me_.mp3"));
        EXPECT_EQ(textOf(w, mw::IdTitle), "Who: Me?");
        EXPECT_EQ(textOf(w, 0), "Tarvo 2.52");
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(boxTexts(), (Strings{"Files renamed: Files renamed: 3. Left as they were: 0."}));
    for (const char* name : {"Who__Me_.mp3", "Who__Me__1.mp3", "Other_Song_1.mp3"})
        EXPECT_TRUE(fs::is_regular_file(inMusic(name))) << name;
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
        EXPECT_FALSE(fs::exists(inMusic(name))) << name;
    EXPECT_NE(std::find(driver.titles.begin(), driver.titles.end(), "Renaming " + inMusic("b.mp3")),
              driver.titles.end());
}

TEST_F(RenameAllTest, SpacesStayWhenTheyAreNotReplaced) {
    tagged("a.mp3", {"Who: Me?", "", "", "", "", 0, 0});
    driver.chooseMenu(mw::CmdRenameAll)
        .click(rename_dialog::IdReplaceSpaces)
        .click(rename_dialog::CmdRename)
        .close();
    run(music().c_str());
    EXPECT_TRUE(fs::exists(inMusic("Who_ Me_.mp3")));
    EXPECT_EQ(storedSettings()->getFlag(SettingRenameReplaceSpaces), 0);
}

// With a limit of 12 a 20-character name is cut to 8 characters and the extension; a limit
// the extension alone reaches renames nothing, and each file is reported.
TEST_F(RenameAllTest, TheLengthLimit) {
    tagged("a.mp3", {"ABCDEFGHIJKLMNOPQRST", "", "", "", "", 0, 0});
    driver.chooseMenu(mw::CmdRenameAll)
        .click(rename_dialog::IdLimitLength)
        .type(rename_dialog::IdLength, "12")
        .click(rename_dialog::CmdRename);
    driver.close();
    run(music().c_str());
    EXPECT_TRUE(fs::exists(inMusic("ABCDEFGH.mp3")));
    auto settings = storedSettings();
    EXPECT_EQ(settings->getFlag(SettingRenameLimitLength), 1);
    EXPECT_EQ(settings->getInt(SettingRenameLength), 12);
}

TEST_F(RenameAllTest, ALimitTheExtensionReachesRenamesNothing) {
    std::string a = tagged("a.mp3", {"Alpha", "", "", "", "", 0, 0});
    std::string b = tagged("b.mp3", {"Beta", "", "", "", "", 0, 0});
    notifyWithBoxes();
    driver.chooseMenu(mw::CmdRenameAll)
        .click(rename_dialog::IdLimitLength)
        .type(rename_dialog::IdLength, "4")
        .then([&](HWND d) {
            EXPECT_EQ(itemsOf(d, rename_dialog::IdNames),
                      (Strings{a + ": left as it is: the extension alone reaches the length limit",
                               b + ": left as it is: the extension alone reaches the length "
                                   "limit"}));
            EXPECT_EQ(textOf(d, rename_dialog::IdSummary),
                      "Files that change: 0. Left as they are: 2.");
        })
        .click(rename_dialog::CmdRename)
        .close();
    run(music().c_str());
    EXPECT_EQ(boxTexts(), (Strings{"Files renamed: Files renamed: 0. Left as they were: 2."}));
    EXPECT_TRUE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b));
}

// An empty title made the file ".mp3", which no later scan lists, and an untagged file under
// "$r2 $T" became "00 .mp3": a template whose tag codes give nothing leaves the file alone,
// as do ".." names; a leading "." becomes "_". The plan and the result say so.
TEST_F(RenameAllTest, NamesThatAreNoNamesAreLeftAndALeadingDotIsReplaced) {
    std::string empty = tagged("a.mp3", {"", "", "", "", "", 0, 0});
    std::string dots = tagged("b.mp3", {"..", "", "", "", "", 0, 0});
    tagged("c.mp3", {".38 Special", "", "", "", "", 0, 0});
    std::string untagged = addMusic("mpeg1_l2_stereo.mp3", "d.MP3");
    notifyWithBoxes();
    driver.chooseMenu(mw::CmdRenameAll).then([&](HWND d) {
        EXPECT_EQ(itemsOf(d, rename_dialog::IdNames),
                  (Strings{empty + ": left as it is: the template takes nothing from its tag",
                           dots + ": left as it is: the new name would be empty, \".\" or "
                                  "\"..\"",
                           inMusic("c.mp3") + " -> " + inMusic("_38_Special.mp3"),
                           untagged + ": left as it is: the template takes nothing from its tag"}));
    });
    driver.type(rename_dialog::IdTemplate, "$r2 $T").then([&](HWND d) {
        EXPECT_EQ(itemsOf(d, rename_dialog::IdNames)[3],
                  untagged + ": left as it is: the template takes nothing from its tag");
    });
    driver.type(rename_dialog::IdTemplate, "$T").click(rename_dialog::CmdRename).then([&](HWND w) {
        EXPECT_EQ(entries(w), (Strings{empty, dots, inMusic("_38_Special.mp3"), untagged}));
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(boxTexts(), (Strings{"Files renamed: Files renamed: 1. Left as they were: 3."}));
    EXPECT_TRUE(fs::exists(empty));
    EXPECT_TRUE(fs::exists(dots));
    EXPECT_TRUE(fs::exists(untagged));
    EXPECT_FALSE(fs::exists(inMusic(".mp3")));
}

// A file that vanished before the list was read is left alone in the plan; one that vanished
// after it was read, while the dialog was open, is named in the result box and keeps its entry.
TEST_F(RenameAllTest, FilesThatVanishedBeforeAndInsideTheRun) {
    std::string a = tagged("a.mp3", {"Alpha", "", "", "", "", 0, 0});
    std::string b = tagged("b.mp3", {"Beta", "", "", "", "", 0, 0});
    std::string c = tagged("c.mp3", {"Gamma", "", "", "", "", 0, 0});
    notifyWithBoxes();
    driver.then([&](HWND) { fs::remove(b); });
    driver.chooseMenu(mw::CmdRenameAll).then([&](HWND d) {
        EXPECT_EQ(itemsOf(d, rename_dialog::IdNames)[1],
                  b + ": left as it is: the file is gone (error " + std::to_string(ENOENT) + ")");
        fs::remove(c);
    });
    driver.click(rename_dialog::CmdRename);
    readResultBox();
    driver.then([&](HWND w) { EXPECT_EQ(entries(w), (Strings{inMusic("Alpha.mp3"), b, c})); });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(result.caption, "Files renamed");
    EXPECT_EQ(result.summary, "Files renamed: 1. Not renamed: 1. Left as they were: 1.");
    EXPECT_EQ(result.lines,
              (Strings{c + ": it changed after the plan was made and was left alone"}));
    EXPECT_TRUE(fs::exists(inMusic("Alpha.mp3")));
}

// A template that gives a file its own name, which its .LONGNAME records, leaves it alone.
TEST_F(RenameAllTest, TheCurrentNameIsLeftAlone) {
    std::string a = tagged("Alpha.mp3", {"Alpha", "", "", "", "", 0, 0});
    ASSERT_EQ(setxattr(a.c_str(), "user..LONGNAME",
                       "\xFD\xFF\x05\x00"
                       "Alpha",
                       9, 0),
              0);
    std::string bytes = contentOf(a);
    notifyWithBoxes();
    driver.chooseMenu(mw::CmdRenameAll).then([&](HWND d) {
        EXPECT_EQ(itemsOf(d, rename_dialog::IdNames),
                  (Strings{a + ": left as it is: it has that name already"}));
    });
    driver.click(rename_dialog::CmdRename).close();
    run(music().c_str());
    EXPECT_EQ(boxTexts(), (Strings{"Files renamed: Files renamed: 0. Left as they were: 1."}));
    EXPECT_EQ(contentOf(a), bytes);
}

// A link in the list was renamed, and .LONGNAME went through it onto the file it names,
// which kept its name. The link is renamed; Linux keeps no user attributes on a link, so the
// result names the attribute missing, and the file it names gets none.
TEST_F(RenameAllTest, ALinkIsRenamedAndTheFileItNamesGetsNoAttribute) {
    std::string elsewhere = tagged("../elsewhere/Real.mp3", {"Intro", "", "", "", "", 0, 0});
    fs::create_symlink(elsewhere, inMusic("z.mp3"));
    notifyWithBoxes();
    driver.chooseMenu(mw::CmdRenameAll).click(rename_dialog::CmdRename);
    readResultBox();
    driver.close();
    run(music().c_str());
    EXPECT_EQ(result.summary, "Files renamed: 1. Not renamed: 0. Left as they were: 0.");
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_EQ(result.lines[0].rfind(inMusic("z.mp3") +
                                        ": renamed, but its .LONGNAME attribute could not be "
                                        "written (error ",
                                    0),
              0u)
        << result.lines[0];
    EXPECT_TRUE(boxTexts().empty()) << "the result box is all";
    EXPECT_TRUE(fs::is_symlink(inMusic("Intro.mp3")));
    char value[64];
    EXPECT_LT(getxattr(elsewhere.c_str(), "user..LONGNAME", value, sizeof value), 0);
}

// A file that already had its new name kept a missing (or another) .LONGNAME: a run cut
// between a rename and its attribute was never mended. It gets the attribute now.
TEST_F(RenameAllTest, AFileThatHasItsNameGetsItsAttribute) {
    std::string a = tagged("Alpha.mp3", {"Alpha", "", "", "", "", 0, 0});
    std::string b = tagged("Beta.mp3", {"Beta", "", "", "", "", 0, 0});
    ASSERT_EQ(setxattr(b.c_str(), "user..LONGNAME", "\xFD\xFF\x03\x00Old", 7, 0), 0);
    driver.chooseMenu(mw::CmdRenameAll).click(rename_dialog::CmdRename).close();
    run(music().c_str());
    for (const auto& [path, name] : {std::pair{a, "Alpha"}, std::pair{b, "Beta"}}) {
        char value[64] = {};
        ssize_t n = getxattr(path.c_str(), "user..LONGNAME", value, sizeof value);
        EXPECT_EQ(n > 4 ? std::string(value + 4, std::size_t(n - 4)) : "", name);
    }
}

// A file whose new name was a hard link of its own counted as renamed and kept both names
// without a word. The plan says the name is the file's own other name; the entry stays. The
// other name, which is the file's own already, gets its .LONGNAME.
TEST_F(RenameAllTest, ANameThatIsAHardLinkOfTheFileIsTold) {
    std::string x = tagged("x.mp3", {"Alpha", "", "", "", "", 0, 0});
    std::string link = inMusic("Alpha.mp3");
    fs::create_hard_link(x, link);
    notifyWithBoxes();
    driver.chooseMenu(mw::CmdRenameAll).then([&](HWND d) {
        EXPECT_EQ(itemsOf(d, rename_dialog::IdNames),
                  (Strings{link + " -> " + link, x + ": left as it is: the name " + link +
                                                     " is taken by this very file (a hard "
                                                     "link)"}));
    });
    driver.click(rename_dialog::CmdRename).then([&](HWND w) {
        EXPECT_EQ(entries(w), (Strings{link, x}));
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(boxTexts(), (Strings{"Files renamed: Files renamed: 1. Left as they were: 1."}));
    EXPECT_TRUE(fs::exists(x));
    EXPECT_TRUE(fs::exists(link));
}

// After the run the path column is as wide as the longest path of the list, even when longer
// paths were listed before.
TEST_F(RenameAllTest, ThePathWidthFollowsTheNewNames) {
    tagged("a rather long name of a file.mp3", {"A", "", "", "", "", 0, 0});
    tagged("another long name of a file.mp3", {"Bee", "", "", "", "", 0, 0});
    configure([](AppSettings& s) {
        BYTE include[ListIncludeLength] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
        s.setBlock(SettingListInclude, include, sizeof include);
    });
    driver.chooseMenu(mw::CmdRenameAll)
        .click(rename_dialog::CmdRename)
        .chooseMenu(mw::CmdExportList)
        .click(export_dialog::CmdOk)
        .close();
    run(music().c_str());
    std::string longest = inMusic("Bee.mp3");
    EXPECT_EQ(contentOf(listFile),
              pad(inMusic("A.mp3"), longest.size()) + " \r\n" + longest + " \r\n");
}

// The list shows the new name of every listed file as the template and the options are
// edited, numbered when the name is taken, and why there is none when there is none.
TEST_F(RenameAllTest, TheListFollowsTheOptions) {
    std::string a = tagged("a.mp3", {"Who: Me?", "Band", "", "", "", 0, 7});
    std::string taken = tagged("07_Band.mp3", {"Taken", "", "", "", "", 0, 0});
    driver.chooseMenu(mw::CmdRenameAll);
    auto expectNew = [&](const std::string& line) {
        driver.then(
            [line, this](HWND d) { EXPECT_EQ(itemsOf(d, rename_dialog::IdNames).at(1), line); });
    };
    std::string from = a + " -> " + inMusic("");
    expectNew(from + "Who__Me_.mp3");
    driver.click(rename_dialog::IdReplaceSpaces);
    expectNew(from + "Who_ Me_.mp3");
    driver.type(rename_dialog::IdTemplate, "$r2 $A").click(rename_dialog::IdReplaceSpaces);
    expectNew(from + "07_Band_1.mp3 (the name was taken: numbered)");
    driver.type(rename_dialog::IdTemplate, "$A and a long tail")
        .click(rename_dialog::IdLimitLength)
        .type(rename_dialog::IdLength, "10");
    expectNew(from + "Band_a.mp3");
    driver.type(rename_dialog::IdLength, "4");
    expectNew(a + ": left as it is: the extension alone reaches the length limit");
    driver.type(rename_dialog::IdTemplate, "a").click(rename_dialog::IdLimitLength);
    expectNew(from + "a.mp3"); // its own name, which .LONGNAME does not record yet
    driver.type(rename_dialog::IdTemplate, "..");
    expectNew(a + ": left as it is: the new name would be empty, \".\" or \"..\"");
    driver.type(rename_dialog::IdTemplate, ".38 $A").then([&](HWND d) {
        EXPECT_EQ(itemsOf(d, rename_dialog::IdNames),
                  (Strings{taken + ": left as it is: the template takes nothing from its tag",
                           from + "_38_Band.mp3"}));
        EXPECT_EQ(textOf(d, rename_dialog::IdSummary),
                  "Files that change: 1. Left as they are: 1.");
    });
    driver.click(export_dialog::CmdCancel).close();
    run(music().c_str());
    EXPECT_TRUE(fs::exists(a));
}

struct LeavingCase {
    const char* name;
    std::function<void(HeadlessDriver&)> leave;
};

class LeavingTheRenameDialog : public RenameAllTest,
                               public ::testing::WithParamInterface<LeavingCase> {};

// Cancel, Esc and the close button rename nothing and still store the edited options.
TEST_P(LeavingTheRenameDialog, StoresTheOptionsAndRenamesNothing) {
    std::string a = tagged("a.mp3", {"Alpha", "", "", "", "", 0, 0});
    driver.chooseMenu(mw::CmdRenameAll).then([&](HWND d) {
        EXPECT_EQ(HeadlessDriver::textOf(d, rename_dialog::IdTemplate), "$T");
        EXPECT_EQ(HeadlessDriver::viewOf(d, rename_dialog::IdLimitLength).checkState, 0);
        EXPECT_EQ(HeadlessDriver::viewOf(d, rename_dialog::IdReplaceSpaces).checkState, 1);
        ControlView spin = HeadlessDriver::viewOf(d, rename_dialog::IdLength);
        EXPECT_EQ(spin.value, 31);
        EXPECT_EQ(spin.lower, 1);
        EXPECT_EQ(spin.upper, 260);
        EXPECT_EQ(HeadlessDriver::viewOf(d, rename_dialog::IdTemplate).textLimit, 256u);
    });
    driver.type(rename_dialog::IdTemplate, "$A - $T")
        .click(rename_dialog::IdLimitLength)
        .click(rename_dialog::IdReplaceSpaces);
    driver.spin(rename_dialog::IdLength, +1);
    GetParam().leave(driver);
    driver.close();
    run(music().c_str());
    EXPECT_TRUE(fs::exists(a));
    auto settings = storedSettings();
    EXPECT_EQ(std::string(settings->getString(SettingRenameTemplate)), "$A - $T");
    EXPECT_EQ(settings->getFlag(SettingRenameLimitLength), 1);
    EXPECT_EQ(settings->getFlag(SettingRenameReplaceSpaces), 0);
    EXPECT_EQ(settings->getInt(SettingRenameLength), 32);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheRenameDialog,
    ::testing::Values(LeavingCase{"Cancel",
                                  [](HeadlessDriver& d) { d.click(export_dialog::CmdCancel); }},
                      LeavingCase{"Escape", [](HeadlessDriver& d) { d.pressKey(VK_ESC); }},
                      LeavingCase{"CloseButton", [](HeadlessDriver& d) { d.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A length the spin button cannot take is stored as the default 31.
TEST_F(RenameAllTest, AnInvalidLengthIsStoredAsTheDefault) {
    tagged("a.mp3", {"Alpha", "", "", "", "", 0, 0});
    driver.chooseMenu(mw::CmdRenameAll)
        .type(rename_dialog::IdLength, "999")
        .click(export_dialog::CmdCancel)
        .close();
    run(music().c_str());
    EXPECT_EQ(storedSettings()->getInt(SettingRenameLength), 31);
}

// A folder and a file whose names are not UTF-8 are listed, shown and renamed with their bytes
// intact; the new name is the Latin-1 title decoded to UTF-8, as the preview showed it.
TEST_F(RenameAllTest, NamesThatAreNotUtf8KeepTheirBytes) {
    std::string old = tagged("M\xFCsik/Caf\xE9.mp3", {"Caf\xE9 \xFC"
                                                      "ber",
                                                      "", "", "", "", 0, 0});
    std::string renamed = inMusic("M\xFCsik/Café_über.mp3");
    driver.then([&](HWND w) {
        EXPECT_EQ(entries(w), (Strings{old}));
        EXPECT_EQ(textOf(w, mw::IdFileList), old);
        EXPECT_EQ(textOf(w, mw::IdTitle), "Café über");
    });
    driver.chooseMenu(mw::CmdRenameAll).then([&](HWND d) {
        EXPECT_EQ(itemsOf(d, rename_dialog::IdNames), (Strings{old + " -> " + renamed}));
    });
    driver.click(rename_dialog::CmdRename).then([&](HWND w) {
        EXPECT_EQ(entries(w), (Strings{renamed}));
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v1.0 tag") << "the renamed file is shown";
    });
    driver.close();
    run(music().c_str());
    EXPECT_TRUE(driver.messageBoxes.empty());
    EXPECT_TRUE(fs::is_regular_file(renamed));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_NE(std::find(driver.titles.begin(), driver.titles.end(), "Renaming " + old),
              driver.titles.end());
}

} // namespace
