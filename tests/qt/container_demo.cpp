// tarvo-container-demo: a file table of made-up tracks in a container on the screen through the
// Qt driver, for a person to look at and try: clicks with Shift and Ctrl, Ctrl+A, heading
// clicks, F2 or a double click to edit (every seventh file is locked), Enter, typing into the
// filter field. The window is an example of an owner of the container, too.
//
//   tarvo-container-demo [--rows N] [--sorted] [--edit] [--quit-after MS]
//
// --sorted starts sorted by artist with three rows selected; --edit starts editing a title.
#include "compiler.h"
#include "platform/dos/module.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_driver_class.h"

#include <QTimer>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace {

const char* const DemoScript = R"(
DIALOG "Container demo", 1, 20, 20, 480, 250
BEGIN
  LTEXT "~Filter:", DID_STATIC, 6, 232, 30, 8, DT_MNEMONIC
  ENTRYFIELD "", 61, 40, 232, 150, 8
  LTEXT "", 62, 200, 232, 274, 8
  CONTAINER 60, 6, 24, 468, 202, CCS_EXTENDSEL
  DEFPUSHBUTTON "Close", DID_OK, 424, 4, 50, 14
END
)";

// The same numbers as in the script above; the two have to be changed together.
constexpr ULONG Table = 60, Filter = 61, Count = 62;

// One row of the table. core has to stay the first member: the container hands out RECORDCORE
// pointers that are cast to Track and back, and the columns find their values by offset from the
// start of the record.
struct Track {
    RECORDCORE core;
    PSZ file;
    PSZ title;
    PSZ artist;
    PSZ album;
    ULONG track;
    ULONG seconds;
    ULONG bitRate;
};

struct Options {
    ULONG rows = 3000;
    bool sorted = false;
    bool edit = false;
    // Negative means no timer; 0 closes the window as soon as the event loop runs.
    int quitAfter = -1;
};

// A deque, because adding at the end leaves the strings already in it where they are. In a vector,
// growth would move short strings and the records would point at freed memory. Nothing is taken
// out, so a replaced title stays until the program ends.
std::deque<std::string> texts; // what the records point at
// Both are set by addColumns and used by startScene to name the column to sort by or to edit.
FIELDINFO* artistColumn = nullptr;
FIELDINFO* titleColumn = nullptr;
Options options;

PSZ keep(std::string text) {
    texts.push_back(std::move(text));
    return texts.back().data();
}

void addColumns(HWND table) {
    struct Spec {
        const char* title;
        ULONG flags;
        ULONG offset;
        ULONG width;
    };
    // The number of rows here has to match the 7 asked for and the 7 inserted below: the loop
    // takes one FIELDINFO of the allocated chain for each.
    const Spec specs[] = {
        {"File name", CFA_STRING | CFA_FIREADONLY, offsetof(Track, file), 200},
        {"Title", CFA_STRING, offsetof(Track, title), 150},
        {"Artist", CFA_STRING, offsetof(Track, artist), 100},
        {"Album", CFA_STRING, offsetof(Track, album), 90},
        {"Track", CFA_ULONG | CFA_RIGHT | CFA_BLANKZERO, offsetof(Track, track), 0},
        {"Time", CFA_TIME | CFA_RIGHT | CFA_FIREADONLY, offsetof(Track, seconds), 0},
        {"Bit rate", CFA_ULONG | CFA_RIGHT | CFA_FIREADONLY, offsetof(Track, bitRate), 0},
    };
    auto* field = static_cast<FIELDINFO*>(
        PVOIDFROMMP(WinSendMsg(table, CM_ALLOCDETAILFIELDINFO, MPFROMLONG(7), nullptr)));
    FIELDINFO* first = field;
    for (const Spec& spec : specs) {
        field->pTitleData = spec.title;
        field->flData = spec.flags;
        // The heading takes only the alignment bits of its column, so "Track" stands right above
        // its numbers and the other flags stay out.
        field->flTitle = spec.flags & CFA_ALIGNMASK;
        field->offStruct = spec.offset;
        field->cxWidth = spec.width;
        // Recognised by the member they show, not by position, so the columns can be put in
        // another order.
        if (spec.offset == offsetof(Track, artist))
            artistColumn = field;
        if (spec.offset == offsetof(Track, title))
            titleColumn = field;
        field = field->pNextFieldInfo;
    }
    FIELDINFOINSERT where{sizeof where, reinterpret_cast<FIELDINFO*>(CMA_END), 7};
    WinSendMsg(table, CM_INSERTDETAILFIELDINFO, MPFROMP(first), MPFROMP(&where));
}

// Fills a chain of records allocated in one go and inserts it with one message. Record 10, for
// example, is "Nacht über 10" by Nina Hagen in the file "10010 - Nacht über 10.mp3", on Album 11,
// track 10, 465 seconds, 128 for the bit rate.
void addTracks(HWND table, ULONG count) {
    const char* artists[] = {"Ärzte", "Beatles", "Can", "Kraftwerk", "Nina Hagen", "Portishead"};
    const char* words[] = {"Morgen", "über", "Nacht", "Sonne", "Autobahn", "Love", "Radio", "Öl"};
    // The message takes the bytes beyond RECORDCORE, not the size of the whole record.
    auto* first = static_cast<Track*>(PVOIDFROMMP(WinSendMsg(
        table, CM_ALLOCRECORD, MPFROMLONG(sizeof(Track) - sizeof(RECORDCORE)), MPFROMLONG(count))));
    Track* track = first;
    for (ULONG i = 0; i < count; ++i) {
        const std::string title =
            std::string(words[i % 8]) + " " + words[(i / 8) % 8] + " " + std::to_string(i % 97);
        track->file = keep(std::to_string(10000 + i) + " - " + title + ".mp3");
        track->title = keep(title);
        track->artist = keep(artists[(i * 7) % 6]);
        track->album = keep("Album " + std::to_string(i % 40 + 1));
        // Every 23rd record gets 0, which CFA_BLANKZERO shows as an empty cell.
        track->track = i % 23;
        track->seconds = 95 + (i * 37) % 400;
        track->bitRate = 128 + 32 * (i % 5);
        if (i % 7 == 6)
            track->core.flRecordAttr |= CRA_RECORDREADONLY; // locked files
        track = reinterpret_cast<Track*>(track->core.preccNextRecord);
    }
    RECORDINSERT where{sizeof where, reinterpret_cast<RECORDCORE*>(CMA_END), count};
    WinSendMsg(table, CM_INSERTRECORD, MPFROMP(first), MPFROMP(&where));
}

void showCount(HWND dialog) {
    CNRINFO info{};
    WinSendDlgItemMsg(dialog, Table, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMLONG(sizeof info));
    const std::string text = std::to_string(info.cRecordsShown) + " of " +
                             std::to_string(info.cRecords) + " shown, " +
                             std::to_string(info.cRecordsSelected) + " selected";
    WinSetDlgItemText(dialog, Count, text.c_str());
}

// words must already be in lower case, as filter makes it; only text is lowered here. A null text
// counts as empty. The cast to unsigned char is needed because tolower is undefined for negative
// values, which the bytes of "Ä" are where char is signed.
bool contains(PCSZ text, const std::string& words) {
    std::string lower = text ? text : "";
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(words) != std::string::npos;
}

// Called by the container for a record, with the storage pointer given to CM_FILTER. One column
// containing the words is enough.
BOOL matches(RECORDCORE* record, PVOID storage) {
    const auto& words = *static_cast<const std::string*>(storage);
    const auto* track = reinterpret_cast<const Track*>(record);
    return contains(track->file, words) || contains(track->title, words) ||
           contains(track->artist, words) || contains(track->album, words);
}

void filter(HWND dialog) {
    // Room for the 60 bytes the field is limited to in demoProc, and the terminator.
    char typed[64] = "";
    WinQueryDlgItemText(dialog, Filter, sizeof typed, typed);
    std::string words = typed;
    for (char& c : words)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // An empty field sends no function in place of matches. words is a local of this function, so
    // its address is good only for calls made while the message is being sent.
    WinSendDlgItemMsg(dialog, Table, CM_FILTER,
                      words.empty() ? nullptr : MPFROMP(reinterpret_cast<void*>(matches)),
                      MPFROMP(&words));
    showCount(dialog);
}

// The owner's side of editing: a title is stored as typed, a track as a number up to 255.
MRESULT takeEdit(HWND dialog, CNREDITDATA& edit) {
    auto* track = reinterpret_cast<Track*>(edit.pRecord);
    // With ppszText the cell is a text: the typed text is copied into texts and the record's
    // pointer set to the copy. Otherwise it is a number, and "Track" is the only column of numbers
    // that is not read-only.
    if (edit.ppszText) {
        *edit.ppszText = keep(edit.pszText);
        return MRFROMLONG(TRUE);
    }
    char* end = nullptr;
    const unsigned long number = std::strtoul(edit.pszText, &end, 10);
    // Refuses an empty text, anything behind the digits ("12a") and numbers over 255. "-1" is
    // refused too, since strtoul turns it into a huge number.
    if (*edit.pszText == '\0' || *end != '\0' || number > 255) {
        WinAlarm(HWND_DESKTOP, WA_WARNING);
        return MRFROMLONG(FALSE);
    }
    track->track = ULONG(number);
    (void)dialog;
    return MRFROMLONG(TRUE);
}

void startScene(HWND dialog) {
    const HWND table = WinWindowFromID(dialog, Table);
    if (options.sorted) {
        CNRSORTFIELD sort{artistColumn, FALSE, nullptr, nullptr};
        WinSendMsg(table, CM_SORTBYFIELD, MPFROMP(&sort), nullptr);
        // Steps 1, 2 and 4 records on from the first, which leaves a gap in the selection. Each is
        // made the cursored record too, so the cursor ends on the last.
        for (int i : {1, 2, 4}) {
            RECORDCORE* record = static_cast<RECORDCORE*>(PVOIDFROMMP(
                WinSendMsg(table, CM_QUERYRECORD, nullptr, MPFROM2SHORT(CMA_FIRST, 0))));
            for (int n = 0; n < i; ++n)
                record = static_cast<RECORDCORE*>(PVOIDFROMMP(
                    WinSendMsg(table, CM_QUERYRECORD, MPFROMP(record), MPFROM2SHORT(CMA_NEXT, 0))));
            WinSendMsg(table, CM_SETRECORDEMPHASIS, MPFROMP(record),
                       MPFROM2SHORT(TRUE, CRA_SELECTED | CRA_CURSORED));
        }
    }
    if (options.edit) {
        RECORDCORE* record = static_cast<RECORDCORE*>(
            PVOIDFROMMP(WinSendMsg(table, CM_QUERYRECORD, nullptr, MPFROM2SHORT(CMA_FIRST, 0))));
        record = static_cast<RECORDCORE*>(PVOIDFROMMP(
            WinSendMsg(table, CM_QUERYRECORD, MPFROMP(record), MPFROM2SHORT(CMA_NEXT, 0))));
        CNREDITDATA open{sizeof open, table, record, titleColumn, nullptr, 0, nullptr};
        WinSendMsg(table, CM_OPENEDIT, MPFROMP(&open), nullptr);
    }
    // Last, so that the line counts what was selected above.
    showCount(dialog);
}

MRESULT demoProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        const HWND table = WinWindowFromID(dialog, Table);
        addColumns(table);
        addTracks(table, options.rows);
        // Keeps what is typed within the buffer that filter reads it into.
        WinSendDlgItemMsg(dialog, Filter, EM_SETTEXTLIMIT, MPFROMLONG(60), nullptr);
        WinSetFocus(HWND_DESKTOP, table);
        // TRUE tells the dialog that the focus has been set here, so it does not move it to its
        // first control.
        return MRFROMLONG(TRUE);
    }
    if (msg == WM_CONTROL && SHORT1FROMMP(mp1) == Filter && SHORT2FROMMP(mp1) == EN_CHANGE) {
        filter(dialog);
        return nullptr;
    }
    if (msg == WM_CONTROL && SHORT1FROMMP(mp1) == Table) {
        switch (SHORT2FROMMP(mp1)) {
        case CN_EMPHASIS:
            showCount(dialog);
            return nullptr;
        case CN_REALLOCPSZ:
            return takeEdit(dialog, *static_cast<CNREDITDATA*>(PVOIDFROMMP(mp2)));
        // The choice is written into the line of the counts and stays there until the next
        // showCount.
        case CN_ENTER: {
            const auto* enter = static_cast<NOTIFYRECORDENTER*>(PVOIDFROMMP(mp2));
            const std::string text =
                std::string("Chosen: ") + reinterpret_cast<Track*>(enter->pRecord)->file;
            WinSetDlgItemText(dialog, Count, text.c_str());
            return MRFROMLONG(TRUE);
        }
        default:
            return nullptr;
        }
    }
    return WinDefDlgProc(dialog, msg, mp1, mp2);
}

// Starts from the defaults. An unknown argument is passed over, and so is --rows or --quit-after
// without a value behind it. A row count that is not a number reads as 0 and becomes 1.
Options parse(int argc, char** argv) {
    Options parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--rows" && i + 1 < argc)
            parsed.rows = ULONG(std::max(1L, std::atol(argv[++i])));
        else if (argument == "--quit-after" && i + 1 < argc)
            parsed.quitAfter = std::atoi(argv[++i]);
        else if (argument == "--sorted")
            parsed.sorted = true;
        else if (argument == "--edit")
            parsed.edit = true;
    }
    return parsed;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!startQtDriver(argc, argv, error)) {
        std::fprintf(stderr, "tarvo-container-demo: %s\n", error.c_str());
        return 1;
    }
    // Before the dialog is loaded, because WM_INITDLG arrives during WinLoadDlg and already reads
    // the number of rows.
    options = parse(argc, argv);
    // The script is compiled at run time and registered as the program's own resources, which is
    // where WinLoadDlg looks for dialog 1 when given module 0.
    const CompileResult compiled = compileText("demo.rc", DemoScript);
    if (!compiled.ok ||
        registerExecutableResources(compiled.library.data(), compiled.library.size()) != NO_ERROR) {
        std::fprintf(stderr, "tarvo-container-demo: %s\n", compiled.error.c_str());
        stopQtDriver();
        return 1;
    }
    WinInitialize(0);
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, demoProc, 0, 1, nullptr);
    // The timer fires only once WinProcessDlg runs the event loop; the scene is then posted to the
    // dialog rather than played inside the timer's call.
    QTimer::singleShot(
        0, [dialog] { runningQtDriver()->post(dialog, [dialog] { startScene(dialog); }); });
    if (options.quitAfter >= 0)
        QTimer::singleShot(options.quitAfter, [dialog] {
            // Dismissing ends WinProcessDlg as a button would, so the clean-up below runs in this
            // case too.
            runningQtDriver()->post(dialog, [dialog] { WinDismissDlg(dialog, DID_CANCEL); });
        });
    WinProcessDlg(dialog);
    // A dismissed dialog is only hidden; it still has to be destroyed, before the driver stops.
    WinDestroyWindow(dialog);
    WinTerminate(0);
    stopQtDriver();
    return 0;
}
