// HELPTABLE and HELPSUBTABLE in resource scripts.
#include "compiler.h"
#include "library.h"
#include "platform/pm/help/help_table.h"
#include "platform/resource_types.h"

#include <gtest/gtest.h>

namespace {

// Compiles the text under the name t.rc, which therefore starts the expected error messages. The
// error is copied out because the script ends with this function.
bool compileInto(const std::string& text, Library& library, std::string& error) {
    Script script;
    script.openText("t.rc", text);
    bool ok = compileScript(script, library);
    error = script.error();
    return ok;
}

} // namespace

// Mixes the accepted spellings: BEGIN and END or braces, entries with or without commas, and ids
// given as numbers, as a macro or as DID_OK, which is stored as 1.
TEST(HelpTableStatements, CompileTablesAndNoteTheirPanels) {
    Library library;
    std::string error;
    ASSERT_TRUE(compileInto(R"(
        #define MAIN 1
        HELPTABLE 1000
        BEGIN
            HELPITEM MAIN, 1, 1100
            HELPITEM 2 0 1205
        END
        HELPSUBTABLE 1 { HELPSUBITEM 24, 1110 HELPSUBITEM DID_OK, 1111 }
    )",
                            library, error))
        << error;
    const auto* table = library.find(RT_HELPTABLE, 1000);
    const auto* sub = library.find(RT_HELPSUBTABLE, 1);
    // Stops here if either resource is missing, as both pointers are dereferenced below.
    ASSERT_TRUE(table && sub);
    EXPECT_EQ(decodeHelpTable(*table), (std::vector<HelpTableEntry>{{1, 1, 1100}, {2, 0, 1205}}));
    EXPECT_EQ(decodeHelpSubTable(*sub), (std::vector<HelpSubTableEntry>{{24, 1110}, {1, 1111}}));
    std::vector<std::pair<USHORT, int>> panels;
    for (const auto& reference : library.helpPanelReferences())
        panels.emplace_back(reference.panel, reference.where.line);
    EXPECT_EQ(panels,
              (std::vector<std::pair<USHORT, int>>{{1100, 5}, {1205, 6}, {1110, 8}, {1111, 8}}));
}

// The name only labels the test; the error is compared as a whole, file and line included.
struct Refusal {
    const char* name;
    const char* script;
    const char* error;
};

class HelpTableStatementsRefuse : public ::testing::TestWithParam<Refusal> {};

TEST_P(HelpTableStatementsRefuse, WithFileLineAndReason) {
    Library library;
    std::string error;
    EXPECT_FALSE(compileInto(GetParam().script, library, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, HelpTableStatementsRefuse,
    ::testing::Values(
        Refusal{"emptyTable", "HELPTABLE 1000\n{\n}\n", "t.rc:1: HELPTABLE without entries"},
        Refusal{"windowTwice", "HELPTABLE 1000 {\nHELPITEM 1, 0, 5\nHELPITEM 1, 0, 6\n}",
                "t.rc:3: id 1 twice in HELPTABLE"},
        Refusal{"itemTwice", "HELPSUBTABLE 1 {\nHELPSUBITEM 3, 5\nHELPSUBITEM 3, 6\n}",
                "t.rc:3: id 3 twice in HELPSUBTABLE"},
        Refusal{"neitherSubtableNorPanel", "HELPTABLE 1000 {\nHELPITEM 1, 0, 0\n}",
                "t.rc:2: HELPITEM 1 has neither a subtable nor a panel"},
        Refusal{"subitemWithoutPanel", "HELPSUBTABLE 1 {\nHELPSUBITEM 3, 0\n}",
                "t.rc:2: HELPSUBITEM 3 without a panel"},
        Refusal{"missingSubtable", "HELPTABLE 1000 {\nHELPITEM 1, 4, 5\n}",
                "t.rc:2: help subtable 4 does not exist"},
        Refusal{"wrongEntryKeyword", "HELPTABLE 1000 {\nHELPSUBITEM 1, 5\n}",
                "t.rc:2: expected HELPITEM, not HELPSUBITEM"},
        Refusal{"unclosed", "HELPSUBTABLE 1 {\nHELPSUBITEM 1, 5\n",
                "t.rc:1: HELPSUBTABLE without its closing }"},
        Refusal{"tableTwice",
                "HELPSUBTABLE 1 { HELPSUBITEM 1, 5 }\nHELPSUBTABLE 1 { HELPSUBITEM 2, 5 }",
                "t.rc:2: duplicate resource id 1 (first at t.rc:1)"},
        Refusal{"idOutOfRange", "HELPTABLE 1000 { HELPITEM 70000, 0, 5 }",
                "t.rc:1: window id out of range"}),
    [](const auto& info) { return std::string(info.param.name); });
