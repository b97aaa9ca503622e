// What tarvo-cli says on standard error for each result of the audio file model.
#include "cli/audio_messages.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Expected texts take the system's own wording from strerror, so the cases hold on any C library.
// Returning a std::string copies the text at once, since a later strerror call may overwrite the
// buffer it points to.
std::string reason(int error) {
    return std::strerror(error);
}

// The text is computed while the case list is built, so every message function in a list has run
// before the first comparison.
struct TextCase {
    const char* name;
    std::string text;
    std::string expected;
};

// EXPECT_EQ lets the loop go on after a mismatch. A failure is reported at the line in this
// helper, so the case name is what tells which entry failed.
void expectTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.name;
}

// A missing header is a warning and not a failure: the same result, Loaded with its third value
// true, gives an empty failure text and a non-empty warning. Missing has a fixed text without the
// system's reason, while Unopenable appends it in brackets.
TEST(CliAudioMessages, Loads) {
    expectTexts({
        {"loaded", loadFailureText({}), ""},
        {"missing", loadFailureText({LoadState::Missing, ENOENT}), "no such file or directory"},
        {"unopenable", loadFailureText({LoadState::Unopenable, ELOOP}),
         "the file cannot be opened (" + reason(ELOOP) + ")"},
        {"not a regular file", loadFailureText({LoadState::NotRegular, 0}), "not a regular file"},
        {"no header: no failure", loadFailureText({LoadState::Loaded, 0, true}), ""},
        {"no header warns", loadWarningText({LoadState::Loaded, 0, true}),
         "warning: no valid MPEG audio header"},
        {"header found", loadWarningText({}), ""},
    });
}

// Only Failed carries an error number here, and its reason follows a colon. Refused ends without
// one, and an empty text stands for success.
TEST(CliAudioMessages, TagWrites) {
    expectTexts({
        {"written", tagWriteFailureText({TagWriteOutcome::Written}), ""},
        {"refused", tagWriteFailureText({TagWriteOutcome::Refused}), "the tag was not written"},
        {"failed", tagWriteFailureText({TagWriteOutcome::Failed, ENOSPC}),
         "the tag was not written: " + reason(ENOSPC)},
        {"vanished", tagWriteFailureText({TagWriteOutcome::TagVanished}),
         "the tag was not written: the file has changed since it was read"},
    });
}

// NoTag gives the same empty text as Removed, so a file with nothing to remove is no failure. The
// outcomes that carry an error number put its reason in brackets after the step that failed.
TEST(CliAudioMessages, TagRemovals) {
    expectTexts({
        {"removed", tagRemoveFailureText({TagRemoveOutcome::Removed}), ""},
        {"no tag", tagRemoveFailureText({TagRemoveOutcome::NoTag}), ""},
        {"refused", tagRemoveFailureText({TagRemoveOutcome::Refused}), "the tag was not removed"},
        {"cannot open", tagRemoveFailureText({TagRemoveOutcome::CannotOpen, EPERM}),
         "the tag was not removed: the file cannot be opened (" + reason(EPERM) + ")"},
        {"size unknown", tagRemoveFailureText({TagRemoveOutcome::SizeUnknown, EIO}),
         "the tag was not removed: its size cannot be read (" + reason(EIO) + ")"},
        {"cut failed", tagRemoveFailureText({TagRemoveOutcome::CutFailed, EFBIG}),
         "the tag was not removed: the file cannot be shortened (" + reason(EFBIG) + ")"},
        {"vanished", tagRemoveFailureText({TagRemoveOutcome::TagVanished}),
         "the tag was not removed: the file has changed since it was read"},
        {"not regular", tagRemoveFailureText({TagRemoveOutcome::NotRegular}),
         "the tag was not removed: not a regular file"},
        {"locked", tagRemoveFailureText({TagRemoveOutcome::CannotLock, EWOULDBLOCK}),
         "the tag was not removed: another program holds the file's lock (" + reason(EWOULDBLOCK) +
             ")"},
    });
}

// This text covers only the attribute: NotRenamed gives an empty text even with ENOENT set. The
// optional second argument is the old path, which turns "renamed, but" into "renamed from
// /m/a.mp3, but".
TEST(CliAudioMessages, LongNameAfterARename) {
    expectTexts({
        {"recorded", longNameFailureText({FileRenameOutcome::Renamed, 0, {}}), ""},
        {"not renamed", longNameFailureText({FileRenameOutcome::NotRenamed, ENOENT, {}}), ""},
        {"not recorded",
         longNameFailureText({FileRenameOutcome::RenamedWithoutLongName, EPERM, {}}),
         "renamed, but the .LONGNAME attribute could not be written (" + reason(EPERM) + ")"},
        {"not recorded, with the old name",
         longNameFailureText({FileRenameOutcome::RenamedWithoutLongName, ENOSPC, {}}, "/m/a.mp3"),
         "renamed from /m/a.mp3, but the .LONGNAME attribute could not be written (" +
             reason(ENOSPC) + ")"},
    });
}

// A default result yields no lines at all, and a file that cannot be opened yields exactly one.
TEST(CliAudioMessages, GenresFile) {
    EXPECT_TRUE(genresReadTexts({}).empty());
    GenresReadResult missing{GenresFileState::NotOpened, ENOENT, {}};
    EXPECT_EQ(genresReadTexts(missing),
              std::vector<std::string>{"cannot be read (" + reason(ENOENT) +
                                       "); genre numbers are shown without names"});
    GenresReadResult duplicates{GenresFileState::Read, 0, {{5, 9}, {17, 30}}};
    // The outer parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma between the two strings.
    EXPECT_EQ(genresReadTexts(duplicates),
              (std::vector<std::string>{
                  "line 9: genre 5 is defined again; the first definition stays",
                  "line 30: genre 17 is defined again; the first definition stays"}));
}

} // namespace
