/*
 * Formats the program's error lines for standard error and holds its help text. The reporting
 * functions share one order: the progress display is cleared, the variable text is passed through
 * shownPath or terminalText, and the line is printed. usageError adds the text of usageText and
 * hands back the exit status, so a caller can report and return in one statement.
 */
#include "cli/cli_report.h"

#include "cli/progress_line.h"
#include "cli/terminal_text.h"

#include <cstdio>

// The path and the reason are converted separately and reach fprintf as arguments, never as its
// format, so a percent sign in a file name is not taken for a conversion. The reason should come
// without a line end, since the format adds one.
void reportFileError(const std::string& path, const std::string& reason) {
    // Cleared before printing, so that the error does not land on the same line as a progress text
    // still on show.
    clearProgress();
    // The converted strings are temporaries that live until the end of this statement, which is
    // long enough for fprintf to read them; a c_str() pointer kept for a later statement would
    // dangle.
    std::fprintf(stderr, "tarvo-cli: %s: %s\n", shownPath(path).c_str(),
                 terminalText(reason).c_str());
}

// For failures that belong to no single file: the line has no path part, and the message must name
// whatever it concerns.
void reportError(const std::string& message) {
    clearProgress();
    std::fprintf(stderr, "tarvo-cli: %s\n", terminalText(message).c_str());
}

// Prints and returns but does not end the program, so the caller has to pass the result on as the
// exit status.
int usageError(const std::string& message) {
    clearProgress();
    // Only the message goes through terminalText. The usage text is printed as it stands, because
    // its line breaks are control characters and would be replaced. It ends with its own line
    // break, so the format has none after the second %s.
    std::fprintf(stderr, "tarvo-cli: %s\n%s", terminalText(message).c_str(), usageText());
    return ExitUsage;
}

// The result points to a string literal: it is valid for the whole run and must not be changed or
// freed. The numbers in the text are written by hand, so a change to a limit or a default has to
// be repeated here; the last line, for instance, restates ExitSuccess, ExitFailure and ExitUsage
// as 0, 1 and 2.
const char* usageText() {
    // Adjacent literals join into one string, so a line of output ends only where \n is written; a
    // literal without it runs on into the next. The indents count columns: 7 spaces match "usage:
    // ", and 17 (7 plus the 10 of "tarvo-cli " with its space) put continued options under the
    // command's name. A percent sign needs no doubling here, because usageError prints the text as
    // an argument.
    return "usage: tarvo-cli info [-iDIR] [--json] [--codepage NAME] [--id3v2-files]\n"
           "                 [--jobs N] PATH...\n"
           "       tarvo-cli tag [-iDIR] [-f] [--codepage NAME] [--id3v2-files]\n"
           "                 [--from-id3v2 | --from-name PATTERN [--keep-underscores]]\n"
           "                 [--title T] [--artist A] [--album L] [--year Y]\n"
           "                 [--comment C [--expand-codes]] [--genre N|NAME] [--track N]\n"
           "                 [--dry-run] [--json] PATH...\n"
           "       tarvo-cli strip [-iDIR] [--id3v2-files] [--dry-run] [--json] PATH...\n"
           "       tarvo-cli rename [-iDIR] [--codepage NAME] [--id3v2-files] [--template T]\n"
           "                 [--limit N] [--keep-spaces] [-e] [--dry-run] [--json] PATH...\n"
           "       tarvo-cli list [-iDIR] [--codepage NAME] [--id3v2-files] [--columns NAME,...]\n"
           "                 [--header|--no-header] [--footer|--no-footer]\n"
           "                 [--auto-size|--no-auto-size] [--only-tagged|--all] [--csv]\n"
           "                 [-o FILE] [--jobs N] PATH...\n"
           "       tarvo-cli journal [-iDIR] [--json]\n"
           "       tarvo-cli undo [-iDIR] [N] [--dry-run] [--json]\n"
           "       tarvo-cli settings [-iDIR]\n"
           "       tarvo-cli --help | --version\n"
           "A directory PATH stands for every *.mp3 regular file of its tree; paths longer than\n"
           "259 bytes are refused, as the window's list cannot hold them. \"--\" ends the "
           "options.\n"
           "--codepage names the character set of ID3v1 texts (default: the profile's, as\n"
           "  -iDIR chooses it; ISO-8859-1 without one).\n"
           "--id3v2-files reads and writes the ID3v1 tag of files that begin with an ID3v2\n"
           "  tag too, leaving the ID3v2 tag as it is (default: the profile's choice; without\n"
           "  one such files are refused). info then also shows the ID3v2 tag's texts.\n"
           "tag, strip and rename print a line for each file they change, as they change it;\n"
           "  --dry-run prints the plan and changes nothing, --json prints it as JSON lines.\n"
           "tag --from-id3v2 writes each file's ID3v2 texts into its ID3v1 tag (the values\n"
           "  given go over them), cut at the fields' lengths; a file whose texts the character\n"
           "  set cannot hold, or that has no ID3v2 tag, is refused.\n"
           "tag --from-name PATTERN reads each file's fields from its name and folders, the\n"
           "  --template codes read backwards: $A/$a/$r2 - $T reads \"Artist/Album/01 -\n"
           "  Title.mp3\" ($T $A $a $Y $C $G the genre by name, $r digits, $rN at least N; \"/\"\n"
           "  a folder; $$ a dollar; the extension is never read). The values given go over\n"
           "  them; \"_\" reads as a space unless --keep-underscores. A file whose name does\n"
           "  not match is refused.\n"
           "--jobs N: info and list read N files at once (1 to 256); without it up to 16\n"
           "  while files are slow to come (a network share, a disk). The output is the same.\n"
           "tag: a comment takes 30 bytes, 28 beside a track (ID3 v1.1). --expand-codes expands\n"
           "  the $-codes of --comment over the file ($T title, $t playing time ...); without it,\n"
           "  and for a comment already in the file, the text is written as it stands.\n"
           "rename: the new name without its extension is then recorded in the file's extended\n"
           "  attribute user..LONGNAME: OS/2's .LONGNAME attribute (the long name its desktop\n"
           "  shows), as file servers such as Samba keep OS/2 attributes on Linux. Where that\n"
           "  fails (a file system without user attributes), the rename stands, the failure is\n"
           "  told and the status is 1.\n"
           "  -e          a .LONGNAME that cannot be written is not told and does not count\n"
           "              as a failure.\n"
           "Every change of tag, strip and rename is kept in the undo journal\n"
           "  ($XDG_STATE_HOME/tarvo/journal, else ~/.local/state/tarvo/journal) before the file\n"
           "  is touched; a journal that cannot be written stops the command (the profile's\n"
           "  Extras/Journal switches it off). journal lists its entries; undo puts back the\n"
           "  files of the last entry that is not undone, or of entry N, that are still as the\n"
           "  entry left them (a file changed again since is named and left, status 1).\n"
           "Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error.\n";
}
