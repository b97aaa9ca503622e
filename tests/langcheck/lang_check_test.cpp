// The language module check: two modules compiled from small scripts, one of them drifted in
// one way, give exactly the message that names the id and the module; the mnemonic rules; and
// the tool's exit status as the build sees it.
#include "comparison.h"
#include "compiler.h"
#include "mnemonics.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <span>
#include <sys/wait.h>

namespace {

// A small module with one of everything that must agree.
const std::string Base = R"rc(
STRINGTABLE { 1, "Open %s (error %d)" 2, "Files" }
DIALOG "Main", 1, 0, 0, 100, 60
BEGIN
  LTEXT "~Name:", DID_STATIC, 4, 40, 30, 8
  ENTRYFIELD "", 12, 40, 40, 50, 8
  AUTOCHECKBOX "~Loud", 58, 4, 25, 50, 10
  DEFPUSHBUTTON "~OK", 43, 4, 4, 40, 14
END
MENU 1
BEGIN
  SUBMENU "~File", 100
  BEGIN
    MENUITEM "~Open...\tCtrl+O", 2
    MENUITEM "E~xit", 67
  END
  SUBMENU "~View", 102
  BEGIN
    MENUITEM "~Buttons", 66, MIS_TEXT, MIA_CHECKED
  END
END
ACCELTABLE 1
BEGIN
  "^O", 2
  VK_F3, 67
END
POINTER 1
BEGIN
  "0F"
END
)rc";

// Changes only the first place where the text occurs; an empty replacement deletes it. A text that
// is not found fails the test, so a case cannot quietly run on an unchanged script after the base
// script was edited.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT_NE does not stop the function, and replace at npos would throw.
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Declared ahead because the fixture's method takes a span of it; the definition stands next to
// its first table.
struct MnemonicCase;

class LanguageModules : public ::testing::Test {
protected:
    // The base script has no mnemonic problem, and each case's change gives exactly its one.
    void expectMnemonicCases(const std::string& base, std::span<const MnemonicCase> cases);
    // Compiles the script into NAME.dll and reads it back.
    ModuleContents module(const std::string& name, const std::string& script) {
        // The checks here are EXPECT and not ASSERT, because a fatal assertion can only stand in a
        // function that returns void. After a failure the steps go on and the contents returned
        // may be incomplete.
        CompileResult compiled = compileText(name + ".rc", script);
        EXPECT_TRUE(compiled.ok) << compiled.error;
        const std::string path = directory.file(name + ".dll");
        // The file stays in the directory for the rest of the test, so the tool can be run on it.
        // Compiling again under the same name is meant to replace it.
        writeFile(path, std::string(compiled.library.begin(), compiled.library.end()));
        ModuleContents contents;
        std::string reason;
        EXPECT_TRUE(readModule(path, contents, reason)) << reason;
        return contents;
    }
    // The undrifted module comes first, under the name english, and the drifted one is deutsch;
    // the expected messages depend on these two names.
    std::vector<std::string> differences(const std::string& drifted) {
        return moduleDifferences({module("english", Base), module("deutsch", drifted)});
    }
    TempDir directory;
};

// One change to the base script and the complete list of messages it must cause, in their order.
struct Drift {
    const char* name;
    const char* from; // text of Base
    const char* to;   // what the drifted module has instead
    std::vector<std::string> messages;
};

// Both directions are covered: a string only in deutsch is reported as missing from english, and
// turning the pointer into a bitmap gives two messages, one for each kind. In the window id case
// the number after DIALOG keeps the resource id at 1 while the one after the caption becomes 5.
// The UTF-8 literal is split after \x96 because the f's that follow would otherwise be read as
// more hex digits.
const Drift drifts[] = {
    {"missing string", "2, \"Files\"", "", {"deutsch.dll has no string 2; english.dll has it"}},
    {"extra string",
     "2, \"Files\"",
     "2, \"Dateien\" 3, \"Neu\"",
     {"english.dll has no string 3; deutsch.dll has it"}},
    {"swapped conversions",
     "Open %s (error %d)",
     "Fehler %d beim \xC3\x96"
     "ffnen von %s",
     {"string 1 formats \"s d\" in english.dll but \"d s\" in deutsch.dll (the same values in "
      "the same order)"}},
    {"missing control",
     "  AUTOCHECKBOX \"~Loud\", 58, 4, 25, 50, 10\n",
     "",
     {"dialog 1 of deutsch.dll has no control 58; english.dll has it"}},
    {"control of another kind",
     "AUTOCHECKBOX \"~Loud\", 58",
     "AUTORADIOBUTTON \"~Laut\", 58",
     {"control 58 of dialog 1 is an automatic check box in english.dll but an automatic radio "
      "button in deutsch.dll"}},
    {"another window id",
     "DIALOG \"Main\", 1,",
     "DIALOG 1 \"Haupt\", 5,",
     {"dialog 1 has the window id 1 in english.dll but 5 in deutsch.dll"}},
    {"missing menu item",
     "    MENUITEM \"E~xit\", 67\n",
     "",
     {"menu 1 of deutsch.dll has no item 67; english.dll has it"}},
    {"item in another submenu",
     "    MENUITEM \"E~xit\", 67\n  END\n  SUBMENU \"~View\", 102\n  BEGIN\n",
     "  END\n  SUBMENU \"~View\", 102\n  BEGIN\n    MENUITEM \"E~xit\", 67\n",
     {"item 67 of menu 1 is in submenu 100 in english.dll but in submenu 102 in deutsch.dll"}},
    {"item lost its check mark",
     "MIS_TEXT, MIA_CHECKED",
     "MIS_TEXT",
     {"item 66 of menu 1 has style 0x1 and attributes 0x2000 in english.dll but 0x1 and 0x0 in "
      "deutsch.dll"}},
    {"missing accelerator command",
     "  VK_F3, 67\n",
     "",
     {"accelerator table 1 of deutsch.dll has no key for command 67; english.dll has one"}},
    {"a bitmap in the pointer's place",
     "POINTER 1",
     "BITMAP 1",
     {"deutsch.dll has no pointer 1; english.dll has it",
      "english.dll has no bitmap 1; deutsch.dll has it"}},
};

TEST_F(LanguageModules, AgreeingModulesGiveNothingEvenWithOtherTextsAndKeys) {
    // Command 2 still has a key, only a different one, and that is enough: a translation may
    // choose its own keys.
    std::string german = replaced(Base, "\"^O\", 2", "\"^D\", 2");
    german = replaced(german, "\"~Loud\"", "\"~Laut\"");
    EXPECT_EQ(differences(german), std::vector<std::string>{});
}

TEST_F(LanguageModules, EachDriftIsNamedWithItsIdAndModule) {
    for (const Drift& d : drifts) {
        SCOPED_TRACE(d.name);
        // The whole list is compared, so a second message caused by the same drift fails the case
        // too.
        EXPECT_EQ(differences(replaced(Base, d.from, d.to)), d.messages);
    }
}

TEST_F(LanguageModules, FormatConversionsKeepTheirLengthAndOrder) {
    // The flag and width of %-3lu are dropped but its length stays, giving "lu"; %% takes no value
    // and so adds nothing.
    EXPECT_EQ(formatConversions("%u files, %-3lu left, 100%% done"), "u lu");
    EXPECT_EQ(formatConversions("no values"), "");
    // A percent sign with nothing after it yields a question mark instead of being dropped.
    EXPECT_EQ(formatConversions("cut at %"), "?");
}

// One change to a base script and the single problem it must give.
struct MnemonicCase {
    const char* name;
    const char* from;
    const char* to;
    const char* message; // nullptr: no problem
};

// The later holder of a letter is reported against the earlier one, with the menu bar counted
// after the controls: "~Fast" on control 58 makes menu item 100 "~File" the one reported. Case
// does not matter, as "~Nein" and "~Name:" clash on 'n'. The last two cases would clash if
// submenus were compared with each other, or if an entry field's text counted: "~n" would then
// meet "~Name:".
const MnemonicCase mnemonicCases[] = {
    {"the same letter twice in a dialog", "\"~OK\"", "\"~Nein\"",
     "english.dll: dialog 1 with the bar of menu 1: control 43 \"~Nein\" has the mnemonic 'n' of "
     "control 65535 \"~Name:\""},
    {"a control and the menu bar", "\"~Loud\"", "\"~Fast\"",
     "english.dll: dialog 1 with the bar of menu 1: menu item 100 \"~File\" has the mnemonic 'f' "
     "of control 58 \"~Fast\""},
    {"two items of a submenu", "\"E~xit\"", "\"~Off\"",
     "english.dll: submenu 100 of menu 1: menu item 67 \"~Off\" has the mnemonic 'o' of menu item "
     "2 \"~Open...\tCtrl+O\""},
    {"a letter that is not ASCII", "\"~Loud\"",
     "\"~\xC3\x9C"
     "ber\"",
     "english.dll: dialog 1 with the bar of menu 1: the mnemonic of control 58 \"~\xC3\x9C"
     "ber\" is not an ASCII letter or digit"},
    {"the same letter in other submenus is fine", "\"~Buttons\"", "\"~Open\"", nullptr},
    {"a field's text is no mnemonic", "ENTRYFIELD \"\"", "ENTRYFIELD \"~n\"", nullptr},
};

void LanguageModules::expectMnemonicCases(const std::string& base,
                                          std::span<const MnemonicCase> cases) {
    // Checked first, so that a problem found in a case below comes from its change and not from
    // the base.
    EXPECT_EQ(mnemonicProblems(module("english", base)), std::vector<std::string>{});
    for (const MnemonicCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> problems =
            mnemonicProblems(module("english", replaced(base, c.from, c.to)));
        // A null message expects an empty list; otherwise exactly one problem, with no others
        // beside it.
        EXPECT_EQ(problems,
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST_F(LanguageModules, MnemonicsAreUniquePerDialogWithItsMenuBarAndPerSubmenu) {
    expectMnemonicCases(Base, mnemonicCases);
}

// The settings notebook and the page on top of it are one window to the keyboard.
const std::string Notebook = R"rc(
DIALOG "Settings", 4, 0, 0, 200, 140
BEGIN
  NOTEBOOK 89, 4, 22, 192, 114
  DEFPUSHBUTTON "OK", 43, 4, 4, 40, 14
  PUSHBUTTON "~Undo", 108, 48, 4, 40, 14
END
DIALOG "", 41, 0, 0, 184, 96, NOT FS_DLGBORDER, 0
BEGIN
  AUTOCHECKBOX "~Loading files", 58, 6, 60, 120, 10
END
DIALOG "", 42, 0, 0, 184, 96, NOT FS_DLGBORDER, 0
BEGIN
  AUTOCHECKBOX "~Title", 90, 6, 60, 120, 10
END
)rc";

// "~Last" on page 42 has the letter of "~Loading files" on page 41, which is allowed, while
// "~Unknown" meets "~Undo" on the notebook dialog itself. The third case adds a second check box
// to page 42; its clash is reported for dialog 42 alone and not again for dialog 4 with that page.
const MnemonicCase notebookCases[] = {
    {"a page and the notebook's button", "\"~Title\"", "\"~Unknown\"",
     "english.dll: dialog 4 with its page 42: control 90 \"~Unknown\" has the mnemonic 'u' of "
     "control 108 \"~Undo\""},
    {"two pages may share a letter", "\"~Title\"", "\"~Last\"", nullptr},
    {"a clash inside a page is told once", "\"~Title\", 90, 6, 60, 120, 10",
     "\"~Title\", 90, 6, 60, 120, 10\n  AUTOCHECKBOX \"~Track\", 97, 6, 40, 120, 10",
     "english.dll: dialog 42: control 97 \"~Track\" has the mnemonic 't' of control 90 "
     "\"~Title\""},
};

TEST_F(LanguageModules, TheNotebookSharesItsMnemonicsWithEachPageButNotThePagesWithEachOther) {
    expectMnemonicCases(Notebook, notebookCases);
}

// The build runs the tool over the built modules: a drift fails it with the message.
TEST_F(LanguageModules, TheToolFailsTheBuildWithTheMessageAndWritesNoStamp) {
    // Called for the files it leaves in the directory; the contents it returns are not needed.
    module("english", Base);
    module("deutsch", replaced(Base, "2, \"Files\"", ""));
    const std::string stamp = directory.file("agree.stamp");
    // Standard error goes to a file so that the message can be read after the tool has ended.
    const std::string command = std::string(TARVO_BIN_DIR) + "/tarvo-lang-check --stamp " + stamp +
                                " " + directory.file("english.dll") + " " +
                                directory.file("deutsch.dll") + " 2>" + directory.file("err");
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so the code has to be taken out of it
    // first.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(readFile(directory.file("err"))
                  .find("tarvo-lang-check: deutsch.dll has no string 2; english.dll has it\n"),
              std::string::npos)
        << readFile(directory.file("err"));
    // A stamp left by a failed run would let the build take the check as done.
    EXPECT_FALSE(std::filesystem::exists(stamp));

    // The same command now runs on a repaired deutsch.dll, which shows that the drift alone made
    // it fail before.
    module("deutsch", Base);
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    EXPECT_TRUE(std::filesystem::exists(stamp));
}

TEST_F(LanguageModules, ADamagedModuleIsReportedAsSuch) {
    // The right-looking start is not enough: the reader must return false and give a reason. Only
    // part of that reason is compared, so the words around it may change.
    writeFile(directory.file("broken.dll"), "TARVORES but not really");
    ModuleContents contents;
    std::string reason;
    EXPECT_FALSE(readModule(directory.file("broken.dll"), contents, reason));
    EXPECT_NE(reason.find("is not a resource library"), std::string::npos) << reason;
}

} // namespace
