// The files beside the program that the language page lists and the start loads: listed by
// name ignoring case, and a name found whatever its letter case, so that "English", as the
// notebook stores it, opens english.dll.
#include "base/globals.h"
#include "settings/language_module.h"
#include "settings/program_files.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ProgramFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::snprintf(programDirectory, PathBufferSize, "%s/", dir.path().c_str());
    }
    void TearDown() override { programDirectory[0] = '\0'; }
    void add(const char* name) { writeFile(dir.file(name), "x"); }
    std::string inDir(const char* name) const { return dir.file(name); }

    TempDir dir;
};

TEST_F(ProgramFiles, AreListedByNameIgnoringCaseWithoutDirectoriesOrHiddenFiles) {
    for (const char* name : {"zulu.dll", "Alpha.dll", "beta.DLL", "alpha.dll", "help.hlp",
                             ".hidden.dll", "notes.dll.txt"})
        add(name);
    fs::create_directory(dir.path() / "folder.dll");
    EXPECT_EQ(programFiles(".dll"),
              (std::vector<std::string>{"Alpha.dll", "alpha.dll", "beta.DLL", "zulu.dll"}));
    EXPECT_EQ(programFiles(".hlp"), std::vector<std::string>{"help.hlp"});
}

TEST_F(ProgramFiles, ADirectoryThatCannotBeReadListsNothing) {
    std::snprintf(programDirectory, PathBufferSize, "%s/", dir.file("missing").c_str());
    EXPECT_TRUE(programFiles(".dll").empty());
}

TEST_F(ProgramFiles, ANameIsFoundIgnoringCaseTheExactOneFirst) {
    add("english.dll");
    add("Deutsch.DLL");
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"english", inDir("english.dll")},
        {"English", inDir("english.dll")},
        {"ENGLISH", inDir("english.dll")},
        {"deutsch", inDir("Deutsch.DLL")},
        {"klingon", inDir("klingon.dll")}, // formed as it is named: it does not exist
        {"engl?sh", inDir("engl?sh.dll")}, // no pattern: the name is a name
        {"", inDir(".dll")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(programFilePath(c.name, ".dll"), c.path);
    }
    add("English.dll");
    EXPECT_EQ(programFilePath("English", ".dll"), inDir("English.dll"));
    EXPECT_EQ(programFilePath("english", ".dll"), inDir("english.dll"));
}

TEST_F(ProgramFiles, TheLanguageModuleAsTheNotebookStoresItIsLoaded) {
    fs::copy_file(fs::path(TARVO_BIN_DIR) / "english.dll", dir.path() / "english.dll");
    LanguageModuleLoad load = loadLanguageModule("English");
    EXPECT_TRUE(load.loaded()) << load.rc;
    EXPECT_EQ(load.fileName, inDir("english.dll"));
    load = loadLanguageModule("Englisch");
    EXPECT_EQ(load.rc, 2u);
    EXPECT_EQ(load.fileName, inDir("Englisch.dll"));
    EXPECT_EQ(languageModuleHandle, 0u) << "the module loaded before was released";
}

} // namespace
