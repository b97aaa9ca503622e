// tarvo-cli and the tag character set: --codepage (default: the profile's setting 36) for
// info, tag, rename and list; tags written in each set read back by mutagen; JSON that stays
// valid whatever bytes a tag holds; arguments that do not fit or cannot be encoded refused.
#include "cli_run.h"
#include "flat_json.h"
#include "temp_tree.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path DataDirectory = fs::path(TARVO_SOURCE_DIR) / "tests/data";
const std::string Python = "/usr/bin/python3";

bool haveMutagen() {
    return runTool({Python, "-c", "import mutagen"}).status == 0;
}

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

FlatJson infoOf(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {"info", "--json"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    CliRun run = runCli(words);
    EXPECT_EQ(run.status, 0) << run.err;
    return parseFlatJson(run.out.substr(0, run.out.find('\n')));
}

class CliCodePage : public testing::Test {
protected:
    fs::path copy(const std::string& name, const std::string& as) {
        fs::path target = tree.root / as;
        fs::copy_file(DataDirectory / name, target);
        return target;
    }
    TempTree tree;
};

// A text of each character set, and the name Python's codecs give the set.
struct SetCase {
    const char* codePage;
    const char* python;
    const char* title;
};
const SetCase SetCases[] = {
    {"ISO-8859-1", "iso8859-1", "Ærøskøbing"},
    {"ISO-8859-15", "iso8859-15", "Café 5€ œuvre"},
    {"Windows-1252", "cp1252", "Café – “Zoë”"},
    {"CP850", "cp850", "Señor Ñandú"},
    {"CP437", "cp437", "Straße ½ ░▒▓"},
    {"ISO-8859-2", "iso8859-2", "Łódź Žluťoučký"},
    {"Windows-1250", "cp1250", "Příliš žluťoučký kůň"},
    {"ISO-8859-5", "iso8859-5", "Москва"},
    {"Windows-1251", "cp1251", "Чайковский"},
    {"KOI8-R", "koi8-r", "Пётр Чайковский"},
    {"ISO-8859-7", "iso8859-7", "Αθήνα"},
    {"Shift_JIS", "cp932", "東京 ｶﾀｶﾅ"},
    {"GBK", "gbk", "北京欢迎你"},
    {"Big5", "big5", "臺北"},
    {"EUC-KR", "euc-kr", "서울"},
    {"UTF-8", "utf-8", "Москва Ærø 東京"},
};

// Written in each set, a title reads back exactly through mutagen (which reads ID3v1 as
// ISO-8859-1, so its text is taken back to bytes and decoded in the set) and through info.
TEST_F(CliCodePage, EverySetRoundTripsThroughMutagen) {
    if (!haveMutagen())
        GTEST_SKIP() << "python3-mutagen is not installed";
    for (const SetCase& c : SetCases) {
        SCOPED_TRACE(c.codePage);
        fs::path file = copy("mpeg1_l3_joint.mp3", std::string(c.codePage) + ".mp3");
        CliRun tag = runCli({"tag", "--codepage", c.codePage, "--title", c.title, file.string()});
        ASSERT_EQ(tag.status, 0) << tag.err;
        CliRun peer = runTool({Python, "-c",
                               "import sys\n"
                               "from mutagen.id3._id3v1 import ParseID3v1\n"
                               "data = open(sys.argv[1], 'rb').read()[-128:]\n"
                               "title = str(ParseID3v1(data)['TIT2'])\n"
                               "sys.stdout.buffer.write(title.encode('latin1').decode(sys.argv[2])"
                               ".encode('utf-8'))\n",
                               file.string(), c.python});
        EXPECT_EQ(peer.out, c.title) << peer.err;
        FlatJson json = infoOf({"--codepage", c.codePage, file.string()});
        EXPECT_EQ(json["title"], c.title);
        EXPECT_EQ(json["titleBytes"], "<missing>");
    }
}

// mutagen's ISO-8859-1 tag, read as the default set and as another one.
TEST_F(CliCodePage, InfoReadsMutagensLatin1TagInTheSetChosen) {
    std::string file = (DataDirectory / "tag_latin1.mp3").string();
    FlatJson json = infoOf({file});
    EXPECT_EQ(json["title"], "Café über");
    EXPECT_EQ(json["artist"], "Ærøskøbing");
    EXPECT_EQ(json["album"], "Señor Niño");
    EXPECT_EQ(json["comment"], "Grüße");
    EXPECT_EQ(json["titleBytes"], "<missing>");
    json = infoOf({"--codepage", "Windows-1251", file});
    EXPECT_EQ(json["title"], "Cafй ьber");
    json = infoOf({"--codepage", "utf-8", file});
    EXPECT_EQ(json["title"], "Caf\uFFFD \uFFFDber");
    EXPECT_EQ(json["titleBytes"], "436166E920FC626572");
    EXPECT_EQ(json["artistBytes"], "C672F8736BF862696E67");
    EXPECT_EQ(json["yearBytes"], "<missing>");
    std::vector<std::string> keys = json.keys();
    auto at = std::find(keys.begin(), keys.end(), "titleBytes");
    ASSERT_NE(at, keys.end());
    EXPECT_EQ(*(at - 1), "title") << "the bytes follow their text";
    CliRun text =
        runCli({"info", "--codepage", "Windows-1251", (DataDirectory / "tag_cp1251.mp3").string()});
    EXPECT_NE(text.out.find("  Title         Москва\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  Artist        Чайковский\n"), std::string::npos) << text.out;
}

// The default is the profile's setting 36, in the profile -iDIR chooses.
TEST_F(CliCodePage, TheDefaultIsTheProfilesSetting) {
    fs::path profile = tree.file("profile/tarvo.ini", "[Profile]\nVersion=\"6\"\n[Extras]\n"
                                                      "TagCodepage=\"Windows-1251\"\n");
    std::string option = "-i" + profile.parent_path().string();
    std::string file = (DataDirectory / "tag_cp1251.mp3").string();
    EXPECT_EQ(infoOf({option, file})["title"], "Москва");
    EXPECT_EQ(infoOf({option, "--codepage", "latin1", file})["title"], "Ìîñêâà");
    CliRun listed = runCli({"list", option, "--columns", "title,artist", file});
    EXPECT_EQ(listed.out, "Москва Чайковский \r\n") << listed.err;
    listed = runCli({"list", option, "--codepage", "KOI8-R", "--csv", "--columns", "title", file});
    EXPECT_EQ(listed.out, "Title\r\nлНЯЙБЮ\r\n") << listed.err;
    fs::path copied = copy("mpeg1_l3_joint.mp3", "song.mp3");
    CliRun tag = runCli({"tag", option, "--artist", "Жуков", copied.string()});
    ASSERT_EQ(tag.status, 0) << tag.err;
    std::string bytes = bytesOf(copied);
    EXPECT_EQ(bytes.substr(bytes.size() - 95, 6), std::string("\xC6\xF3\xEA\xEE\xE2\0", 6));
    EXPECT_EQ(bytesOf(profile),
              "[Profile]\nVersion=\"6\"\n[Extras]\nTagCodepage=\"Windows-1251\"\n")
        << "the profile is only read";
}

// A text the set cannot hold, or that does not fit in its bytes, is refused with status 2 and
// a message that says why; nothing is written to any file.
TEST_F(CliCodePage, TagRefusesTextsThatDoNotFitOrCannotBeEncoded) {
    fs::path file = copy("tag_latin1.mp3", "song.mp3");
    const std::string before = bytesOf(file);
    std::string fifteen, sixteen, thirty;
    for (int i = 0; i < 15; ++i)
        fifteen += "é";
    sixteen = fifteen + "é";
    thirty = fifteen + fifteen;
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--title", "Москва"},
         "--title: \"Москва\" cannot be written in ISO-8859-1, which has no \"М\""},
        {{"--codepage", "Windows-1251", "--artist", "Grüße"},
         "--artist: \"Grüße\" cannot be written in Windows-1251, which has no \"ü\""},
        {{"--codepage", "UTF-8", "--title", sixteen},
         "--title takes at most 30 bytes in UTF-8; \"" + sixteen + "\" takes 32"},
        {{"--year", "20245"}, "--year takes at most 4 bytes in ISO-8859-1"},
        {{"--codepage", "EBCDIC", "--title", "x"},
         "--codepage takes a character set: ISO-8859-1, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> words = {"tag"};
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        words.push_back(file.string());
        CliRun run = runCli(words);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(bytesOf(file), before);
    }
    // What does fit: 30 "é" in ISO-8859-1, 15 in UTF-8.
    EXPECT_EQ(runCli({"tag", "--title", thirty, file.string()}).status, 0);
    EXPECT_EQ(infoOf({file.string()})["title"], thirty);
    EXPECT_EQ(runCli({"tag", "--codepage", "UTF-8", "--title", fifteen, file.string()}).status, 0);
    EXPECT_EQ(infoOf({"--codepage", "UTF-8", file.string()})["title"], fifteen);
}

// Every byte 0x01 to 0xFF in every field (0x00 ends a field's text), read in every set: each
// line is JSON that Python reads; where a text shows U+FFFD, its "<field>Bytes" give the
// field's bytes exactly, and a text without them has no U+FFFD.
TEST_F(CliCodePage, InfoJsonIsValidForEveryByteInEveryField) {
    CliRun made = runTool({Python, "-c",
                           "import sys\n"
                           "audio = open(sys.argv[1], 'rb').read()\n"
                           "for start in range(1, 256, 4):\n"
                           "    run = bytes((start + i - 1) % 255 + 1 for i in range(30))\n"
                           "    tag = b'TAG' + run + run[1:] + b'\\0' + run[2:] + b'\\0\\0' + "
                           "run[:4] + run[3:] + b'\\0\\0\\x0c' + b'\\x11'\n"
                           "    open('%s/%03d.mp3' % (sys.argv[2], start), 'wb')"
                           ".write(audio + tag)\n",
                           (DataDirectory / "mpeg1_l3_joint.mp3").string(), tree.root.string()});
    ASSERT_EQ(made.status, 0) << made.err;
    const char* check =
        "import sys, json\n"
        "fields = {'title': (3, 30), 'artist': (33, 30), 'album': (63, 30),\n"
        "          'year': (93, 4), 'comment': (97, 30)}\n"
        "lines = sys.stdin.read().rstrip('\\n').split('\\n')\n"
        "assert len(lines) == 64, len(lines)\n"
        "for line in lines:\n"
        "    info = json.loads(line)\n"
        "    tag = open(info['path'], 'rb').read()[-128:]\n"
        "    for key, (at, size) in fields.items():\n"
        "        raw = tag[at:at + size].split(b'\\0')[0].rstrip(b' \\t\\n\\v\\f\\r')\n"
        "        if key + 'Bytes' in info:\n"
        "            assert bytes.fromhex(info[key + 'Bytes']) == raw, (key, line)\n"
        "            assert '\\ufffd' in info[key], (key, line)\n"
        "        else:\n"
        "            assert '\\ufffd' not in info[key], (key, line)\n"
        "print('ok')\n";
    for (const SetCase& c : SetCases) {
        SCOPED_TRACE(c.codePage);
        std::vector<std::string> words = {"info", "--json", "--codepage", c.codePage};
        for (int start = 1; start < 256; start += 4) {
            char name[16];
            std::snprintf(name, sizeof name, "/%03d.mp3", start);
            words.push_back(tree.root.string() + name);
        }
        CliRun info = runCli(words);
        ASSERT_EQ(info.status, 0) << info.err;
        std::string input = (tree.root / "info.json").string();
        std::ofstream(input, std::ios::binary) << info.out;
        CliRun valid = runTool({"/bin/sh", "-c", Python + " -c \"$0\" < \"$1\"", check, input});
        EXPECT_EQ(valid.out, "ok\n") << valid.err;
    }
}

// A file name that is not UTF-8: shown with "\xE9" escapes, in JSON as U+FFFD with the
// path's bytes beside it, and renamed within its folder with every byte of the folder intact.
TEST_F(CliCodePage, AFileNameThatIsNotUtf8KeepsItsBytes) {
    fs::create_directory(tree.root / "M\xFCsik");
    fs::path file = copy("tag_latin1.mp3", "M\xFCsik/Caf\xE9.mp3");
    std::string path = file.string();
    FlatJson json = infoOf({path});
    std::string shown = tree.root.string() + "/M\uFFFDsik/Caf\uFFFD.mp3";
    EXPECT_EQ(json["path"], shown);
    std::string hex;
    for (unsigned char c : path) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", c);
        hex += digits;
    }
    EXPECT_EQ(json["pathBytes"], hex);
    CliRun text = runCli({"info", path});
    EXPECT_EQ(text.out.rfind(tree.root.string() + "/M\\xFCsik/Caf\\xE9.mp3\n", 0), 0u) << text.out;
    EXPECT_EQ(infoOf({(DataDirectory / "tag_latin1.mp3").string()})["pathBytes"], "<missing>");

    CliRun dry = runCli({"rename", "--dry-run", path});
    EXPECT_EQ(dry.status, 0) << dry.err;
    std::string folder = tree.root.string() + "/M\\xFCsik/";
    EXPECT_EQ(dry.out, folder + "Caf\\xE9.mp3 -> " + folder + "Café_über.mp3\n");
    EXPECT_TRUE(fs::exists(file));
    CliRun renamed = runCli({"rename", path});
    EXPECT_EQ(renamed.status, 0) << renamed.err;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::is_regular_file(tree.root / "M\xFCsik" / "Café_über.mp3"));
}

// The C locale's character set is ASCII, but a terminal that gives other bytes there gives
// UTF-8: under LC_ALL=C the arguments are UTF-8 and the human form shows UTF-8 too.
TEST_F(CliCodePage, UnderTheCLocaleTextIsUtf8) {
    fs::path file = copy("mpeg1_l3_joint.mp3", "song.mp3");
    const std::string cli = TARVO_BIN_DIR "/tarvo-cli";
    CliRun tag = runTool(
        {"/usr/bin/env", "LC_ALL=C", "LANG=C", cli, "tag", "--title", "Ærøskøbing", file.string()});
    ASSERT_EQ(tag.status, 0) << tag.err;
    std::string bytes = bytesOf(file);
    EXPECT_EQ(bytes.substr(bytes.size() - 125, 11), std::string("\xC6r\xF8sk\xF8"
                                                                "bing\0",
                                                                11));
    CliRun info = runTool({"/usr/bin/env", "LC_ALL=C", "LANG=C", cli, "info", file.string()});
    EXPECT_NE(info.out.find("  Title         Ærøskøbing\n"), std::string::npos) << info.out;
}

} // namespace
