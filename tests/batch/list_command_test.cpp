// tarvo-cli list and the window's Export list give the same file for the same paths and the
// same settings: the same walk, order, widths and texts of the language module.
#include "batch_fixture.h"
#include "cli/cli_run.h"
#include "settings/app_settings.h"

namespace {

class ListCommandTest : public BatchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ListCommandTest, WritesTheFileTheWindowWrites) {
    tagged("Zebra.mp3", {"Stripes", "Zoo Band", "Wild", "1999", "striped", 17, 2});
    tagged("alpha/One.mp3", {"First: the one", "Ann", "Albums", "2001", "$t", 8, 1},
           "mpeg1_l2_dual_nonoriginal_ccitt.mp3");
    tagged("alpha/two.MP3", {"Second", "", "", "", "", NoGenre, 0}, "mpeg25_l3_mono_8000.mp3");
    // Latin-1 tag texts (the list holds them as UTF-8) under a name with an umlaut.
    tagged("alpha/Grüße.mp3", {"Caf\xE9 \xFC"
                               "ber",
                               "\xC6r\xF8", "Se\xF1or", "1999",
                               "Gr\xFC\xDF"
                               "e",
                               8, 4});
    addMusic("mpeg2_l3_joint.mp3", "beta/untagged.mp3");
    addMusic("tag_cp1251.mp3", "beta/Caf\xE9.mp3"); // a name that is not UTF-8
    addMusic("garbage.mp3", "beta/no header.mp3");
    addMusic("tag_v11_track.mp3", "beta/.hidden.mp3");
    const char* language = GetParam();
    configure([&](AppSettings& s) {
        BYTE all[ListIncludeLength] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        s.setBlock(SettingListInclude, all, sizeof all);
        s.setString(SettingLanguage, language);
        s.setFlag(SettingNoInvalidMp3Warning, 1);
    });
    driver.chooseMenu(mw::CmdExportList).click(export_dialog::CmdOk).close();
    run(music().c_str());
    std::string fromCli = (root / "cli.txt").string();
    CliRun cli = runCli({"list", "-i" + root.string(), "-o", fromCli, music()});
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(cli.err, "");
    ASSERT_FALSE(contentOf(listFile).empty());
    EXPECT_EQ(contentOf(fromCli), contentOf(listFile));
}

INSTANTIATE_TEST_SUITE_P(Languages, ListCommandTest, ::testing::Values("english", "deutsch"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
