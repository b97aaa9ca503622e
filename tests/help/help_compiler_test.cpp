// The help compiler: what a help source turns into, and every refusal with its file and line.
#include "help_compiler.h"
#include "platform/pm/help/help_library.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Runs help sources through compileHelp and checks either the library that comes out or the
// refusal. Accepted sources are decoded again with decodeHelpLibrary, so these tests cover the
// encoded form as well as the parsing. Sources held in memory go by the name t.help, which is why
// expected errors start with it, while the include tests write real files to a temporary
// directory. The optional second input is a module script, whose help tables are checked against
// the panels of the help source.
HelpCompileResult compile(const std::string& source) {
    return compileHelp({"t.help", source}, std::nullopt);
}

// The expectations here do not stop the test, and a failed decode yields an empty library. Callers
// therefore assert the number of panels before they index into them.
HelpLibrary libraryOf(const std::string& source) {
    HelpCompileResult result = compile(source);
    EXPECT_TRUE(result.ok) << result.error;
    std::optional<HelpLibrary> library = decodeHelpLibrary(result.library);
    EXPECT_TRUE(library.has_value());
    return library.value_or(HelpLibrary{});
}

// The last field is the link target, which is 0 for runs that are not links.
HelpRun text(std::string s) {
    return {HelpRunKind::text, std::move(s), 0};
}

} // namespace

TEST(HelpCompiler, TurnsEveryBlockAndRunKindIntoTheLibrary) {
    HelpLibrary library = libraryOf(R"(// a comment
@panel 1000 1 General help
First line of a paragraph
continues here with **strong**, `$A - $T` and a [link](1010).

= A heading
== A subheading
* one
* two
  goes on
1. first
2. second
| Key | Does |
|-----|------|
| `F1` | Help \| more |
| *.mp3 | |

@panel 1010 2 Child
Text with \[brackets\] and \*stars\*.
@panel 2000 - Hidden
Only reached by links.
)");
    ASSERT_EQ(library.panels.size(), 3u);
    const HelpPanel& general = library.panels[0];
    EXPECT_EQ(general.id, 1000);
    EXPECT_EQ(general.level, 1);
    EXPECT_EQ(general.title, "General help");
    // Paragraph, heading, subheading, bullets, numbered list and table. A change of line marker
    // starts a new block without a blank line between, as the heading followed directly by the
    // subheading shows.
    ASSERT_EQ(general.blocks.size(), 6u);
    EXPECT_EQ(general.blocks[0].kind, HelpBlockKind::paragraph);
    // The line break inside the paragraph becomes one space, and the markup splits the text into
    // seven runs. The spaces around a marked word stay with the neighbouring text runs.
    EXPECT_EQ(general.blocks[0].items[0],
              (HelpText{text("First line of a paragraph continues here with "),
                        {HelpRunKind::strong, "strong", 0},
                        text(", "),
                        {HelpRunKind::code, "$A - $T", 0},
                        text(" and a "),
                        {HelpRunKind::link, "link", 1010},
                        text(".")}));
    EXPECT_EQ(general.blocks[1].kind, HelpBlockKind::heading);
    EXPECT_EQ(general.blocks[2].kind, HelpBlockKind::subheading);
    EXPECT_EQ(general.blocks[3].kind, HelpBlockKind::bullets);
    // The indented line continues the second item: its indent is dropped and one space joins it to
    // "two".
    EXPECT_EQ(general.blocks[3].items,
              (std::vector<HelpText>{{text("one")}, {text("two goes on")}}));
    EXPECT_EQ(general.blocks[4].kind, HelpBlockKind::numbered);
    EXPECT_EQ(general.blocks[4].items.size(), 2u);
    // The rule under the header is skipped, an escaped bar stays in its cell, a lone "*" is
    // text and an empty cell is allowed.
    const HelpBlock& table = general.blocks[5];
    EXPECT_EQ(table.kind, HelpBlockKind::table);
    EXPECT_EQ(table.columns, 2);
    // Cells are stored row by row without row marks, so row r, column c is item r * columns + c.
    // The "*.mp3" cell in row 2, column 0 is item 2 * 2 + 0 = 4, and the empty cell after it still
    // takes a place as item 5.
    EXPECT_EQ(table.items, (std::vector<HelpText>{{text("Key")},
                                                  {text("Does")},
                                                  {{HelpRunKind::code, "F1", 0}},
                                                  {text("Help | more")},
                                                  {text("*.mp3")},
                                                  {}}));
    // Escaped characters join the surrounding text, so the whole line is one run and not a run for
    // each escape.
    EXPECT_EQ(library.panels[1].blocks[0].items[0],
              (HelpText{text("Text with [brackets] and *stars*.")}));
    // A "-" in the place of the level is stored as 0, which keeps the panel out of the contents.
    EXPECT_EQ(library.panels[2].level, 0);
    // One entry for each panel, holding the index of its parent and not its id. Panel 1010 at
    // level 2 hangs under index 0; the level 1 panel and the hidden one have no parent and get -1.
    EXPECT_EQ(library.contentsParents(), (std::vector<int>{-1, 0, -1}));
}

TEST(HelpCompiler, TakesWindowsLineEndsAndAByteOrderMark) {
    // Were the byte order mark kept, the first line would not begin with "@panel"; were the
    // carriage return kept, the title would end in it.
    HelpLibrary library = libraryOf("\xEF\xBB\xBF@panel 7 1 Title\r\nK\xC3\xB6ln\r\n");
    ASSERT_EQ(library.panels.size(), 1u);
    EXPECT_EQ(library.panels[0].title, "Title");
    EXPECT_EQ(library.panels[0].blocks[0].items[0], (HelpText{text("K\xC3\xB6ln")}));
}

TEST(HelpCompiler, ReadsIncludedFilesRelativeToTheIncludingOne) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "parts");
    // The include path is resolved from the directory of top.help and not from the working
    // directory. Panel 1 links to panel 2, which is defined only after the include, so links can
    // be checked only once the files have been read.
    writeFile(dir.file("top.help"), "@include \"parts/a.help\"\n@panel 2 1 B\nb\n");
    writeFile(dir.file("parts/a.help"), "@panel 1 1 A\nSee [B](2).\n");
    // Without a source text, compileHelp reads the named file from disk.
    HelpCompileResult result = compileHelp({dir.file("top.help"), std::nullopt}, std::nullopt);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.files.size(), 2u);
    std::optional<HelpLibrary> library = decodeHelpLibrary(result.library);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->panels.size(), 2u);
}

// One refused source. The name becomes part of the gtest name, so it must be unique and made of
// letters, digits or underscores.
struct Refusal {
    const char* name;
    const char* source;
    const char* error; // "t.help:LINE: reason" (the start of it)
};

class HelpCompilerRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(HelpCompilerRefuses, WithFileLineAndReason) {
    HelpCompileResult result = compile(GetParam().source);
    EXPECT_FALSE(result.ok);
    // A refusal hands back no partial library that a caller could write out.
    EXPECT_TRUE(result.library.empty());
    // Only the start is compared, so a row may leave out the tail of a long message. substr stops
    // at the end of a shorter error, which then fails the comparison and does not throw.
    EXPECT_EQ(result.error.substr(0, std::string(GetParam().error).size()), GetParam().error)
        << result.error;
}

// The line number is that of the statement at fault: a duplicate panel is reported at its second
// definition and also names the first, while a panel without text is reported at its own @panel
// line. Ids are 16-bit and 0 is refused, so 65536 is the first value too large. In levelSkipped, 1
// followed by 3 leaves out level 2. The byte 0xF6 in notUtf8 cannot begin a UTF-8 sequence.
INSTANTIATE_TEST_SUITE_P(
    Sources, HelpCompilerRefuses,
    ::testing::Values(
        Refusal{"duplicatePanel", "@panel 5 1 A\na\n@panel 5 1 B\nb\n",
                "t.help:3: panel 5 twice (first at t.help:1)"},
        Refusal{"linkToMissingPanel", "@panel 5 1 A\n\nSee [it](6).\n",
                "t.help:3: link to panel 6, which does not exist"},
        Refusal{"textBeforePanel", "\nHello\n@panel 5 1 A\na\n",
                "t.help:2: text before the first @panel"},
        Refusal{"noPanels", "// nothing\n", "t.help:1: the help source has no @panel"},
        Refusal{"panelWithoutText", "@panel 5 1 A\n\n@panel 6 1 B\nb\n",
                "t.help:1: panel 5 has no text"},
        Refusal{"panelWithoutTitle", "@panel 5 1\na\n", "t.help:1: @panel needs an id"},
        Refusal{"panelIdZero", "@panel 0 1 A\na\n", "t.help:1: panel id out of range"},
        Refusal{"panelIdTooLarge", "@panel 65536 1 A\na\n", "t.help:1: panel id out of range"},
        Refusal{"panelIdNotANumber", "@panel x1 1 A\na\n", "t.help:1: @panel needs an id"},
        Refusal{"levelOutOfRange", "@panel 5 7 A\na\n", "t.help:1: contents level out of range"},
        Refusal{"firstLevelNotOne", "@panel 5 2 A\na\n",
                "t.help:1: the first panel of the contents must have level 1"},
        Refusal{"levelSkipped", "@panel 5 1 A\na\n@panel 6 3 B\nb\n",
                "t.help:3: a level 3 panel after a level 1 one"},
        Refusal{"unknownDirective", "@panel 5 1 A\na\n@pannel 6 1 B\n",
                "t.help:3: unknown directive @pannel"},
        Refusal{"unclosedStrong", "@panel 5 1 A\nsome **text\n",
                "t.help:2: ** without its closing **"},
        Refusal{"unclosedCode", "@panel 5 1 A\n\n* an `item\n",
                "t.help:3: ` without its closing `"},
        Refusal{"malformedLink", "@panel 5 1 A\nsee [this] page\n", "t.help:2: a link is [text]"},
        Refusal{"linkWithoutNumber", "@panel 5 1 A\nsee [this](here)\n",
                "t.help:2: a link is [text]"},
        Refusal{"tableRowOfOtherWidth", "@panel 5 1 A\n| a | b |\n| c |\n",
                "t.help:3: a table row of 1 cells; the table's first row has 2"},
        Refusal{"emptyListItem", "@panel 5 1 A\n* \n", "t.help:2: a list item without text"},
        Refusal{"emptyHeading", "@panel 5 1 A\n=\n", "t.help:2: a heading without text"},
        Refusal{"includeWithoutQuotes", "@include other.help\n",
                "t.help:1: @include needs one quoted file name"},
        Refusal{"includeMissing", "@include \"missing.help\"\n",
                "t.help:1: cannot include \"missing.help\": no such file"},
        Refusal{"notUtf8", "@panel 5 1 A\nK\xf6ln\n", "t.help:2: the line is not UTF-8 text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpCompiler, RefusesAFileThatIncludesItself) {
    TempDir dir;
    writeFile(dir.file("a.help"), "@panel 1 1 A\na\n@include \"b.help\"\n");
    writeFile(dir.file("b.help"), "@include \"a.help\"\n");
    HelpCompileResult result = compileHelp({dir.file("a.help"), std::nullopt}, std::nullopt);
    EXPECT_FALSE(result.ok);
    // The message begins with the temporary directory's path, which the test does not spell out,
    // so it searches for the part after it. The error falls on the include in b.help because that
    // one closes the circle.
    EXPECT_NE(result.error.find("b.help:1: \"a.help\" includes itself"), std::string::npos)
        << result.error;
}

// The check that ties a language module to its help library: every panel its help tables name.
TEST(HelpCompiler, RefusesAHelpTableEntryWithoutItsPanel) {
    const std::string help = "@panel 1100 1 Main\nm\n@panel 1110 2 List\nl\n";
    const std::string module = "HELPTABLE 1000\nBEGIN\n  HELPITEM 1, 1, 1100\nEND\n"
                               "HELPSUBTABLE 1\nBEGIN\n  HELPSUBITEM 24, 1110\n"
                               "  HELPSUBITEM 25, 1120\nEND\n";
    HelpCompileResult result = compileHelp({"t.help", help}, HelpInput{"m.rc", module});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "m.rc:8: the help table names panel 1120, which t.help does not have");

    // Only the panel number changes, to one the help source has, so the success below shows that
    // the missing panel was the sole reason for the refusal.
    std::string fixed = module;
    fixed.replace(fixed.find("1120"), 4, "1110");
    HelpCompileResult good = compileHelp({"t.help", help}, HelpInput{"m.rc", fixed});
    EXPECT_TRUE(good.ok) << good.error;
    // The input files are listed with the help source first and the module script after it.
    EXPECT_EQ(good.files, (std::vector<std::string>{"t.help", "m.rc"}));
}

TEST(HelpCompiler, PassesOnTheRefusalOfTheModuleScript) {
    HelpCompileResult result =
        compileHelp({"t.help", "@panel 1 1 A\na\n"}, HelpInput{"m.rc", "HELPTABLE 1000 { }"});
    EXPECT_FALSE(result.ok);
    // The help source is valid by itself, yet the compile fails as a whole, and the error carries
    // the script's name and line.
    EXPECT_EQ(result.error, "m.rc:1: HELPTABLE without entries");
}
