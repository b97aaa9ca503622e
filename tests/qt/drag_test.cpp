// Drags from outside the program (a file manager, a browser) over a window on the screen: the
// dragged data and the keys held reach the window's procedure as DM_DRAGOVER and DM_DROP with
// their drag information, and the indicator the person sees follows the reply.
#include "platform/pm/drag.h"
#include "platform/qt/drag_data.h"
#include "platform/qt/widgets.h"
#include "qt_test_support.h"
#include "support/qt_drag.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace {
// Dialog 100 holds a single entry field, id 12, which gives the test of a drag over a child
// control a text of its own to check. The other fixture tests aim at the frame.
const char* const Dialogs = R"(
DIALOG "Drop here", 100, 10, 20, 200, 100
BEGIN
  ENTRYFIELD "", 12, 50, 80, 100, 8
END
)";

// One dragged object as the window procedure read it. The names are copied out of their string
// handles, so a test can compare them after the drag information has been freed. The defaulted
// comparison lets whole lists of items be checked in one expectation.
struct SeenItem {
    bool file; // renders as DRM_OS2FILE
    std::string container, source;
    bool operator==(const SeenItem&) const = default;
};
// GoogleTest prints items through this operator when a comparison fails; without it a mismatch
// would show raw bytes.
std::ostream& operator<<(std::ostream& out, const SeenItem& i) {
    return out << "{" << (i.file ? "file" : "other") << " \"" << i.container << "\" \"" << i.source
               << "\"}";
}

// A snapshot of one DM_DRAGOVER or DM_DROP; it holds no pointer into the drag information.
struct SeenDrag {
    ULONG msg;
    USHORT operation;
    std::vector<SeenItem> items;
};
// Written by dropProc, which is a plain function and cannot reach the fixture, so the list lives
// outside it and outlasts a test. SetUp empties it, and a test that sends several drags must empty
// it between them before it counts messages.
std::vector<SeenDrag> seenDrags;

std::string stringOf(HSTR string) {
    char buffer[300];
    DrgQueryStrName(string, sizeof buffer, buffer);
    return buffer;
}

// Call this only between DrgAccessDraginfo and DrgFreeDraginfo: the item pointers and the string
// handles are read through info here.
SeenDrag readDrag(ULONG msg, PDRAGINFO info) {
    SeenDrag seen{msg, info->usOperation, {}};
    for (ULONG i = 0; i < info->cditem; ++i) {
        PDRAGITEM item = DrgQueryDragitemPtr(info, i);
        // No format is asked for, so an object counts as a file by its rendering mechanism alone.
        seen.items.push_back({DrgVerifyRMF(item, DRM_OS2FILE, nullptr) != FALSE,
                              stringOf(item->hstrContainerName), stringOf(item->hstrSourceName)});
    }
    return seen;
}

// Takes drags of the default operation and links whose last object is a file; refuses copies,
// moves and unknown operations for this operation only.
MRESULT dropProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Everything but the two drag messages gets the default handling, so the dialog otherwise
    // behaves as an ordinary one.
    if (msg != DM_DRAGOVER && msg != DM_DROP)
        return WinDefDlgProc(dialog, msg, mp1, mp2);
    auto* info = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
    DrgAccessDraginfo(info);
    // The copy has to be made before the information is freed on the next line; from there on only
    // the snapshot is used, and info must not be touched.
    seenDrags.push_back(readDrag(msg, info));
    DrgFreeDraginfo(info);
    const SeenDrag& seen = seenDrags.back();
    if (seen.operation == DO_COPY || seen.operation == DO_MOVE || seen.operation == DO_UNKNOWN)
        return MRFROM2SHORT(DOR_NODROPOP, 0);
    // An empty drag counts as acceptable, which also keeps back() from being called on an empty
    // list. A file followed by a web link gives false, the same two in the other order give true.
    const bool lastIsFile = seen.items.empty() || seen.items.back().file;
    // DO_UNKNOWN names no operation of the target's own, so the action told to the source has to
    // come from the operation of the drag: DO_DEFAULT ends as a copy, DO_LINK as a link.
    return MRFROM2SHORT(lastIsFile ? DOR_DROP : DOR_NEVERDROP, DO_UNKNOWN);
}

// What the person saw of one drag: the indicator after the move, the action the source was
// told, and whether the drop was taken.
using Seen = SentDrag;

// The default offer. With every action available, a refusal in a test comes from the window's
// reply and not from a source that offers too little.
constexpr Qt::DropActions EveryAction = EveryDropAction;

class QtDragTest : public QtDriverTest {
protected:
    void SetUp() override {
        QtDriverTest::SetUp();
        dialog = showDialogOf(Dialogs, 100, dropProc);
        ASSERT_NE(dialog, 0u);
        // Drops what an earlier test in this process recorded.
        seenDrags.clear();
    }

    // Drags data onto `at` with the keys held, then lets the model take the queued drop.
    Seen drag(QWidget* at, const QMimeData& data, Qt::KeyboardModifiers keys,
              Qt::DropActions offered = EveryAction) {
        // The answer to the source is fixed here, before the queued DM_DROP is delivered. Only
        // after deliverInput() does seenDrags hold the drop as well.
        const Seen seen = sendDrag(at, data, keys, offered);
        deliverInput(dialog);
        return seen;
    }
    Seen dragUrls(const QStringList& urls, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QMimeData data;
        // The data is a local of this method; that is enough because drag() delivers the queued
        // drop before it returns.
        setUrlTexts(data, urls);
        return drag(frame(), data, keys);
    }
    FrameWidget* frame() const { return dynamic_cast<FrameWidget*>(widget(dialog)); }

    HWND dialog = 0;
};
} // namespace

// Three spellings of a local file. The escape %20 becomes a blank, %E9 becomes the single byte E9,
// and the host localhost counts as this machine. The trailing slash of a folder is dropped before
// the path is split, so "/music/rock/" gives container "/music/" and name "rock". Both messages
// must carry the same items in the order of the URLs.
TEST_F(QtDragTest, FilesDroppedWithoutKeysArriveAsFileItemsOfTheirDecodedPaths) {
    const Seen seen = dragUrls(
        {"file:///music/a%20b.mp3", "file:///music/caf%E9.mp3", "file://localhost/music/rock/"});
    EXPECT_TRUE(seen.moveAccepted);
    EXPECT_EQ(seen.moveAction, Qt::CopyAction); // the source keeps its files
    EXPECT_TRUE(seen.dropAccepted);
    ASSERT_EQ(seenDrags.size(), 2u);
    EXPECT_EQ(seenDrags[0].msg, DM_DRAGOVER);
    EXPECT_EQ(seenDrags[1].msg, DM_DROP);
    for (const SeenDrag& d : seenDrags) {
        EXPECT_EQ(d.operation, DO_DEFAULT);
        EXPECT_EQ(d.items, (std::vector<SeenItem>{{true, "/music/", "a b.mp3"},
                                                  {true, "/music/", "caf\xE9.mp3"}, // not UTF-8
                                                  {true, "/music/", "rock"}}));
    }
}

// dropProc refuses DO_COPY and DO_MOVE, so Ctrl alone and Shift alone show a refusal while no key
// and both keys together are taken. A refused drag must also report IgnoreAction to the source.
TEST_F(QtDragTest, TheKeysHeldChooseTheOperationAndTheIndicatorFollowsTheReply) {
    struct Case {
        const char* name;
        Qt::KeyboardModifiers keys;
        USHORT operation;
        bool accepted;
        Qt::DropAction action;
    };
    const Case cases[] = {
        {"none", Qt::NoModifier, DO_DEFAULT, true, Qt::CopyAction},
        {"Ctrl", Qt::ControlModifier, DO_COPY, false, Qt::IgnoreAction},
        {"Shift", Qt::ShiftModifier, DO_MOVE, false, Qt::IgnoreAction},
        {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier, DO_LINK, true, Qt::LinkAction},
    };
    for (const Case& c : cases) {
        // Without this the first record would still be that of the first case, and the counts
        // below would add up over the cases.
        seenDrags.clear();
        const Seen seen = dragUrls({"file:///music/a.mp3"}, c.keys);
        EXPECT_EQ(seen.moveAccepted, c.accepted) << c.name;
        EXPECT_EQ(seen.moveAction, c.action) << c.name;
        EXPECT_EQ(seen.dropAccepted, c.accepted) << c.name;
        ASSERT_FALSE(seenDrags.empty()) << c.name;
        EXPECT_EQ(seenDrags[0].operation, c.operation) << c.name;
        // A refused drag is never dropped.
        EXPECT_EQ(seenDrags.size(), c.accepted ? 2u : 1u) << c.name;
    }
}

// An object that is no local file has an empty container and its whole text as the source name,
// with the escapes left as they are: "a%20b.mp3" keeps its %20. A plain text stays a text even if
// it looks like a path. dropProc answers DOR_NEVERDROP to such an object, so DM_DRAGOVER is the
// one message that arrives.
TEST_F(QtDragTest, WebLinksRemoteFilesAndTextAreOtherObjects) {
    struct Case {
        const char* name;
        QStringList urls; // none: a text
        SeenItem item;
    };
    const Case cases[] = {
        {"web link",
         {"https://example.org/a%20b.mp3"},
         {false, "", "https://example.org/a%20b.mp3"}},
        {"file of another host",
         {"file://otherhost/music/a.mp3"},
         {false, "", "file://otherhost/music/a.mp3"}},
        {"text", {}, {false, "", "/music/a.mp3"}},
    };
    for (const Case& c : cases) {
        seenDrags.clear();
        QMimeData data;
        if (c.urls.isEmpty())
            data.setText("/music/a.mp3");
        else
            data.setUrls({QUrl(c.urls.front())});
        const Seen seen = drag(frame(), data, Qt::NoModifier);
        EXPECT_FALSE(seen.moveAccepted) << c.name;
        EXPECT_FALSE(seen.dropAccepted) << c.name;
        ASSERT_EQ(seenDrags.size(), 1u) << c.name;
        EXPECT_EQ(seenDrags[0].items, std::vector<SeenItem>{c.item}) << c.name;
    }
}

TEST_F(QtDragTest, TheLastObjectDecidesForTheWindowThatSaysSo) {
    EXPECT_FALSE(dragUrls({"file:///music/a.mp3", "https://example.org/"}).moveAccepted);
    // The refused drag above left its DM_DRAGOVER behind; the count of two below is meant for the
    // second drag alone.
    seenDrags.clear();
    const Seen seen = dragUrls({"https://example.org/", "file:///music/a.mp3"});
    EXPECT_TRUE(seen.dropAccepted);
    ASSERT_EQ(seenDrags.size(), 2u);
    EXPECT_EQ(seenDrags[1].items.size(), 2u); // the target sees both and picks the files
}

// A QLineEdit takes dropped text by itself, so the data carries a text next to the URL: if the
// field handled the drop, the path would show up in it. The dialog must get the messages though
// the pointer is over its child.
TEST_F(QtDragTest, ADragOverAFieldGoesToTheWindowAndThePathIsNotPastedIntoIt) {
    QLineEdit* field = control<QLineEdit>(dialog, 12);
    ASSERT_NE(field, nullptr);
    QMimeData data; // as file managers give it: the URLs and their text
    data.setUrls({QUrl("file:///music/a.mp3")});
    data.setText("file:///music/a.mp3");
    const Seen seen = drag(field, data, Qt::NoModifier);
    EXPECT_TRUE(seen.dropAccepted);
    ASSERT_EQ(seenDrags.size(), 2u);
    EXPECT_EQ(seenDrags[1].items, (std::vector<SeenItem>{{true, "/music/", "a.mp3"}}));
    EXPECT_TRUE(field->text().isEmpty());
}

// dropProc would accept this drag, since its operation is DO_DEFAULT and its object a file. The
// refusal comes from the choice of the action: copying and linking are not on offer, and a source
// told that its files were moved may delete them.
TEST_F(QtDragTest, ASourceThatOffersOnlyToMoveIsRefusedRatherThanToldItsFilesMoved) {
    QMimeData data;
    data.setUrls({QUrl("file:///music/a.mp3")});
    const Seen seen = drag(frame(), data, Qt::NoModifier, Qt::MoveAction);
    EXPECT_FALSE(seen.moveAccepted);
    EXPECT_FALSE(seen.dropAccepted);
}

// A reply that names an operation is followed if the source offers it and gives IgnoreAction if
// not. For DO_UNKNOWN the drag's operation counts: a link stays a link where possible, otherwise
// copy is preferred and link comes next. Move is reported only when the target itself replies
// DO_MOVE, even if the person held Shift.
TEST(DropAction, FollowsTheReplyOrElseKeepsTheSourcesObjects) {
    struct Case {
        // The operation the target reported, then the one the drag asked for.
        USHORT reply, drag;
        Qt::DropActions possible;
        Qt::DropAction expected;
    };
    const Case cases[] = {
        {DO_UNKNOWN, DO_DEFAULT, EveryAction, Qt::CopyAction},
        {DO_UNKNOWN, DO_MOVE, EveryAction, Qt::CopyAction}, // nothing moved: say copied
        {DO_UNKNOWN, DO_LINK, EveryAction, Qt::LinkAction},
        {DO_UNKNOWN, DO_LINK, Qt::CopyAction, Qt::CopyAction},
        {DO_UNKNOWN, DO_DEFAULT, Qt::LinkAction | Qt::MoveAction, Qt::LinkAction},
        {DO_MOVE, DO_MOVE, EveryAction, Qt::MoveAction}, // the target says it moved them
        {DO_COPY, DO_DEFAULT, Qt::MoveAction, Qt::IgnoreAction},
        {DO_UNKNOWN, DO_DEFAULT, Qt::MoveAction, Qt::IgnoreAction},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dropActionFor(c.reply, c.drag, c.possible), c.expected)
            << std::hex << c.reply << " " << c.drag << " " << int(c.possible);
    }
}
