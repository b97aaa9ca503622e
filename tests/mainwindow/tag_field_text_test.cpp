// A tag field's characters and the bytes they stand for, through the edits a person makes
// one after another: untouched characters keep their bytes, undecodable ones included.
#include "mainwindow/tag_field_text.h"
#include "platform/codepage/text_conversion.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string M(UndecodableMark);

struct EditCase {
    const char* name;
    const char* codePage;
    std::string bytes;              // the field as the tag holds it
    std::string shown;              // as it is shown
    std::vector<std::string> edits; // the texts of the field after each edit
    std::string expected;           // the bytes then
};

const EditCase EditCases[] = {
    {"NothingEdited", "UTF-8", "Caf\xE9", "Caf" + M, {}, "Caf\xE9"},
    {"LetterAppendedAfterAMark", "UTF-8", "Caf\xE9", "Caf" + M, {"Caf" + M + "s"}, "Caf\xE9s"},
    {"FirstOfTwoMarksDeleted", "UTF-8", "\xC6r\xF8", M + "r" + M, {"r" + M}, "r\xF8"},
    {"LetterBetweenMarksDeleted", "UTF-8", "\xC3x\xA9", M + "x" + M, {M + M}, "\xC3\xA9"},
    {"WholeTextReplaced", "UTF-8", "\xE9\xE9", M + M, {"", "Новое"}, "Новое"},
    {"MarkOfBytesThatLookLikeAMark",
     "UTF-8",
     "a\xEF\xBF\xBD",
     "a" + M + M + M,
     {M + M + M},
     "\xEF\xBF\xBD"},
    {"Latin1TypedInto", "ISO-8859-1", "Caf\xE9", "Café", {"Cafés"}, "Caf\xE9s"},
    {"ShiftJisKeepsAMarkBesideItsLetters",
     "Shift_JIS",
     "\x93\xFA\x80",
     "日" + M,
     {"日本" + M},
     "\x93\xFA\x96\x7B\x80"},
    {"UnencodableProgramTextBecomesAQuestionMark", "ISO-8859-1", "a", "a", {"aЖ"}, "a?"},
};

class TagFieldEdits : public testing::TestWithParam<EditCase> {};

TEST_P(TagFieldEdits, UntouchedCharactersKeepTheirBytes) {
    const EditCase& c = GetParam();
    TagFieldText field(*findCodePage(c.codePage), c.bytes);
    EXPECT_EQ(field.shown(), c.shown);
    for (const std::string& text : c.edits) {
        field.edit(text);
        EXPECT_EQ(field.shown(), text);
    }
    EXPECT_EQ(field.bytes(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TagFieldEdits, testing::ValuesIn(EditCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A program's text with letters the set cannot hold (a title copied from an ID3v2 tag) keeps
// them shown and tells them, until the person's edits take them out; a "?" the person typed,
// or the mark of an undecodable byte, is none of them.
TEST(TagFieldSubstitutes, AreToldUntilEditedAway) {
    TagFieldText field(*findCodePage("ISO-8859-1"), "Caf\xE9?");
    EXPECT_EQ(field.substitutes(), "");
    field.edit("Café? мир");
    EXPECT_EQ(field.bytes(), "Caf\xE9? ???");
    EXPECT_EQ(field.substitutes(), "мир");
    field.edit("Café? ир");
    EXPECT_EQ(field.substitutes(), "ир");
    field.edit("Café? Welt");
    EXPECT_EQ(field.substitutes(), "");
    TagFieldText marked(*findCodePage("UTF-8"), "a\xE9");
    marked.edit("ab" + M);
    EXPECT_EQ(marked.substitutes(), "");
}

TEST(EncodeForField, ReplacesWhatTheSetCannotHoldAndCutsBetweenCharacters) {
    const CodePage& latin1 = *findCodePage("ISO-8859-1");
    const CodePage& utf8 = *findCodePage("UTF-8");
    EXPECT_EQ(encodeForField(latin1, "Ærø Москва", 30), "\xC6r\xF8 ??????");
    EXPECT_EQ(encodeForField(utf8, "Caf\xE9 ok", 30), "Caf? ok");
    EXPECT_EQ(encodeForField(utf8, "ééé", 5), "éé") << "no half letter at the end";
    EXPECT_EQ(encodeForField(latin1, std::string(40, 'x'), 30), std::string(30, 'x'));
}

} // namespace
