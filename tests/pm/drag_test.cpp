// Drag and drop in the window model: the drag information a drop target reads while DM_DRAGOVER
// or DM_DROP is delivered, the access rules around it, and the scripted drops of the headless
// driver with their recorded replies.
#include "pm_test_support.h"

#include <functional>

namespace {
// What the target does with a drag message; the test sets it.
std::function<MRESULT(ULONG msg, PDRAGINFO info)> onDrag;

// Everything but the two drag messages goes to WinDefDlgProc, so the target still behaves as an
// ordinary dialog when a test runs it with WinProcessDlg. Drag messages go there too while onDrag
// is empty, because calling an empty std::function would throw.
MRESULT dropTargetProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if ((msg == DM_DRAGOVER || msg == DM_DROP) && onDrag)
        return onDrag(msg, static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)));
    return WinDefDlgProc(window, msg, mp1, mp2);
}

// Copies the name out of its handle. The buffer is not initialised, so the result relies on the
// call writing a terminator even for a handle it refuses. Names longer than 299 characters would
// come back cut.
std::string stringOf(HSTR string) {
    char buffer[300];
    DrgQueryStrName(string, sizeof buffer, buffer);
    return buffer;
}

// What a target read of one item: its rendering mechanisms and formats, container and source.
struct ReadItem {
    // Plain strings instead of handles: handles stop answering when the drag is over, while the
    // tests compare these values after that.
    std::string rmf, container, source;
    bool operator==(const ReadItem&) const = default;
};
// GoogleTest prints items through this operator when a comparison fails.
std::ostream& operator<<(std::ostream& out, const ReadItem& i) {
    return out << "{" << i.rmf << " \"" << i.container << "\" \"" << i.source << "\"}";
}

// The caller must hold access to the drag information. Without it cditem reads as 0, and the
// result is an empty list rather than an error.
std::vector<ReadItem> readItems(PDRAGINFO info) {
    std::vector<ReadItem> items;
    for (ULONG i = 0; i < info->cditem; ++i) {
        const DRAGITEM* item = DrgQueryDragitemPtr(info, i);
        items.push_back({stringOf(item->hstrRMF), stringOf(item->hstrContainerName),
                         stringOf(item->hstrSourceName)});
    }
    return items;
}

// A drag object that is no file: the container stays empty and the source carries the whole
// address.
const DragObject WebLink{"DRM_URL", "DRF_URL", "", "https://example.org/a.mp3"};

class DragTest : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        ASSERT_TRUE(
            useResources("DIALOG \"Target\", 1, 0, 0, 50, 50 { LTEXT \"x\", 7, 0, 0, 9, 9 }"));
        target = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, dropTargetProc, 0, 1, nullptr);
        // A hidden window is sent no drag messages, so the target has to be visible before a test
        // drags over it.
        WinShowWindow(target, TRUE);
        onDrag = nullptr;
    }
    void TearDown() override {
        // The tests' lambdas capture their local variables by reference, and those are gone by
        // now. Clearing the function first keeps any message sent during the base teardown from
        // reaching them.
        onDrag = nullptr;
        PmTest::TearDown();
    }
    HWND target = 0;
};
} // namespace

TEST_F(DragTest, TheTargetReadsEveryItemAndTheOperationOnceItHasAccess) {
    std::vector<ReadItem> read;
    USHORT operation = 0;
    onDrag = [&](ULONG, PDRAGINFO info) {
        // Access comes first: until it is taken, the count, the operation and the items cannot be
        // read.
        EXPECT_TRUE(DrgAccessDraginfo(info));
        operation = info->usOperation;
        read = readItems(info);
        // Valid indexes end at cditem - 1, so with three items index 3 yields null.
        EXPECT_EQ(DrgQueryDragitemPtr(info, info->cditem), nullptr);
        EXPECT_TRUE(DrgFreeDraginfo(info));
        return MRFROM2SHORT(DOR_DROP, DO_UNKNOWN);
    };
    // The drag is delivered before inputDrag returns, so what the lambda stored can be checked
    // right after it.
    const DragReply reply =
        inputDrag(target, DM_DRAGOVER, DO_LINK,
                  {fileDragObject("/music/a b.mp3"), WebLink, fileDragObject("/music/rock/")});
    EXPECT_EQ(operation, DO_LINK);
    // The items keep the order of the drag. "/music/rock/" arrives without its last slash, split
    // into "/music/" and "rock", and the space in "a b.mp3" survives.
    EXPECT_EQ(read, (std::vector<ReadItem>{
                        {"<DRM_OS2FILE,DRF_UNKNOWN>", "/music/", "a b.mp3"},
                        {"<DRM_URL,DRF_URL>", "", "https://example.org/a.mp3"},
                        {"<DRM_OS2FILE,DRF_UNKNOWN>", "/music/", "rock"},
                    }));
    // The last two members are accessed and released: the target took access and gave it back.
    EXPECT_EQ(reply, (DragReply{DOR_DROP, DO_UNKNOWN, true, true}));
}

// A null mechanism or format matches anything, and both given parts must match the same item. Item
// 0 is the file and item 1 the web link.
TEST_F(DragTest, VerifyingTheRenderingComparesMechanismAndFormat) {
    struct Case {
        ULONG item;
        PCSZ mechanism;
        PCSZ format;
        BOOL expected;
    };
    const Case cases[] = {
        {0, DRM_OS2FILE, nullptr, TRUE},       // a file, any format
        {0, DRM_OS2FILE, "DRF_UNKNOWN", TRUE}, // its own format
        {0, DRM_OS2FILE, "DRF_TEXT", FALSE},   // another format
        {0, "DRM_PRINT", nullptr, FALSE},      // another mechanism
        {1, DRM_OS2FILE, nullptr, FALSE},      // a web link is no file
        {1, nullptr, nullptr, TRUE},           // but it renders somehow
        {1, nullptr, "DRF_URL", TRUE},
    };
    onDrag = [&](ULONG, PDRAGINFO info) {
        DrgAccessDraginfo(info);
        for (const Case& c : cases) {
            // The message names the failing row. It replaces null with "any", since a null
            // character pointer must not be streamed.
            EXPECT_EQ(DrgVerifyRMF(DrgQueryDragitemPtr(info, c.item), c.mechanism, c.format),
                      c.expected)
                << "item " << c.item << " " << (c.mechanism ? c.mechanism : "any") << ", "
                << (c.format ? c.format : "any");
        }
        PDRAGITEM first = DrgQueryDragitemPtr(info, 0);
        // The copy has the same contents as the real item and is still refused, so an item is
        // recognised by its address and not by what it holds.
        DRAGITEM copy = *first; // not an item of the block
        EXPECT_FALSE(DrgVerifyRMF(&copy, nullptr, nullptr));
        EXPECT_FALSE(DrgVerifyRMF(nullptr, nullptr, nullptr));
        DrgFreeDraginfo(info);
        // The pointer is unchanged since the lines above. Only the released access makes the
        // answer FALSE.
        EXPECT_FALSE(DrgVerifyRMF(first, nullptr, nullptr)); // access released
        return MRFROM2SHORT(DOR_NEVERDROP, DO_UNKNOWN);
    };
    inputDrag(target, DM_DRAGOVER, DO_DEFAULT, {fileDragObject("/m/a.mp3"), WebLink});
}

// Access is counted. Two accesses and one release leave one, so cditem still reads 1; the second
// release brings it to none and cditem to 0, and a third release is refused.
TEST_F(DragTest, FieldsReadAsZeroWithoutAccessAndEachAccessIsReleasedOnce) {
    onDrag = [&](ULONG, PDRAGINFO info) {
        // The drag does carry one item, so this 0 comes from the missing access and not from an
        // empty drag.
        EXPECT_EQ(info->cditem, 0u);
        EXPECT_EQ(info->usOperation, 0);
        EXPECT_EQ(DrgQueryDragitemPtr(info, 0), nullptr);
        EXPECT_FALSE(DrgFreeDraginfo(info)); // nothing to release yet
        EXPECT_TRUE(DrgAccessDraginfo(info));
        EXPECT_TRUE(DrgAccessDraginfo(info));
        EXPECT_TRUE(DrgFreeDraginfo(info));
        EXPECT_EQ(info->cditem, 1u); // one access still held
        EXPECT_TRUE(DrgFreeDraginfo(info));
        EXPECT_EQ(info->cditem, 0u);
        EXPECT_FALSE(DrgFreeDraginfo(info));
        return MRFROM2SHORT(DOR_DROP, 0);
    };
    // The refused releases do no harm to the reply: what counts is that no access is left open at
    // the end.
    EXPECT_TRUE(inputDrag(target, DM_DROP, DO_DEFAULT, {fileDragObject("/a.mp3")}).released);
}

TEST_F(DragTest, BadOrStaleDragInformationAndStringHandlesAreRefused) {
    PDRAGINFO kept = nullptr;
    HSTR name = 0;
    onDrag = [&](ULONG, PDRAGINFO info) {
        DrgAccessDraginfo(info);
        // The pointer and the string handle leave the callback on purpose, to be tried once the
        // drag has ended.
        kept = info;
        name = DrgQueryDragitemPtr(info, 0)->hstrSourceName;
        DrgFreeDraginfo(info);
        return MRFROM2SHORT(DOR_DROP, 0);
    };
    inputDrag(target, DM_DRAGOVER, DO_DEFAULT, {fileDragObject("/a.mp3")});
    // A structure the test filled in itself, which belongs to no drag.
    DRAGINFO other{DO_DEFAULT, 1};
    // The cast gives all three entries one type. With a bare nullptr the element type of the list
    // could not be deduced.
    for (PDRAGINFO bad : {kept, &other, static_cast<PDRAGINFO>(nullptr)}) {
        EXPECT_FALSE(DrgAccessDraginfo(bad));
        EXPECT_FALSE(DrgFreeDraginfo(bad));
        EXPECT_EQ(DrgQueryDragitemPtr(bad, 0), nullptr);
    }
    // Filled beforehand, so that the empty string below shows the call wrote to the buffer and did
    // not just return 0.
    char buffer[8] = "xyz";
    EXPECT_EQ(DrgQueryStrName(name, sizeof buffer, buffer), 0u); // the drag is over
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(DrgQueryStrNameLen(name), 0u);
}

// The length leaves out the terminator: "/music/" counts 7 and needs a buffer of 8. A buffer of 5
// takes four characters and the terminator, and the call returns the 4 it copied.
TEST_F(DragTest, StringNamesAreCutToTheBufferAndTheirLengthTellsBeforehand) {
    onDrag = [&](ULONG, PDRAGINFO info) {
        DrgAccessDraginfo(info);
        const HSTR container = DrgQueryDragitemPtr(info, 0)->hstrContainerName;
        char buffer[5] = "abcd";
        EXPECT_EQ(DrgQueryStrNameLen(container), 7u);
        EXPECT_EQ(DrgQueryStrName(container, sizeof buffer, buffer), 4u);
        EXPECT_STREQ(buffer, "/mus");
        EXPECT_EQ(DrgQueryStrName(container, 0, buffer), 0u);
        EXPECT_STREQ(buffer, "/mus"); // untouched
        // A size of 8 would hold the whole name, so the null buffer alone is the reason for the 0.
        EXPECT_EQ(DrgQueryStrName(container, 8, nullptr), 0u);
        DrgFreeDraginfo(info);
        return MRFROM2SHORT(DOR_DROP, 0);
    };
    inputDrag(target, DM_DRAGOVER, DO_DEFAULT, {fileDragObject("/music/a.mp3")});
}

TEST_F(DragTest, TheReplyTellsWhetherTheTargetReleasedItsAccess) {
    onDrag = [&](ULONG, PDRAGINFO info) {
        DrgAccessDraginfo(info); // and never released
        return MRFROM2SHORT(DOR_NODROPOP, 0);
    };
    // A drag without items is still delivered, as the accessed flag shows. The last flag is false
    // because the lambda kept its access.
    EXPECT_EQ(inputDrag(target, DM_DRAGOVER, DO_COPY, {}),
              (DragReply{DOR_NODROPOP, 0, true, false}));
}

TEST_F(DragTest, WindowsThatDoNotTakeDropsRefuseThemAndUnreachableOnesHearNothing) {
    onDrag = nullptr; // the default dialog procedure
    // The default procedure refuses without taking access. Released is true all the same, since
    // nothing was left open.
    EXPECT_EQ(inputDrag(target, DM_DRAGOVER, DO_DEFAULT, {fileDragObject("/a.mp3")}),
              (DragReply{DOR_NEVERDROP, 0, false, true}));
    int messages = 0;
    onDrag = [&](ULONG, PDRAGINFO) {
        ++messages;
        return MRFROM2SHORT(DOR_DROP, 0);
    };
    // WM_COMMAND is no drag message, so nothing is delivered.
    EXPECT_EQ(inputDrag(target, WM_COMMAND, DO_DEFAULT, {}).indicator, 0);
    WinEnableWindow(target, FALSE);
    EXPECT_EQ(inputDrag(target, DM_DRAGOVER, DO_DEFAULT, {}).indicator, 0);
    // Enabled again before it is hidden, so that each refusal has one cause only.
    WinEnableWindow(target, TRUE);
    WinShowWindow(target, FALSE);
    EXPECT_EQ(inputDrag(target, DM_DROP, DO_DEFAULT, {}).indicator, 0);
    EXPECT_EQ(inputDrag(0xDEAD, DM_DROP, DO_DEFAULT, {}).indicator, 0);
    // The lambda would have counted any drag message that got through.
    EXPECT_EQ(messages, 0);
}

// 70,000 items do not fit in 16 bits: a count cut to that size would read 4,464. Only the last
// object has its own name, so an index cut the same way, from 69,999 to 4,463, would find "a.mp3"
// instead.
TEST_F(DragTest, ADragOfMoreItemsThanSixteenBitsCountLosesNone) {
    std::vector<DragObject> objects(70'000, fileDragObject("/m/a.mp3"));
    objects.back() = fileDragObject("/m/last.mp3");
    std::string last;
    onDrag = [&](ULONG, PDRAGINFO info) {
        DrgAccessDraginfo(info);
        EXPECT_EQ(info->cditem, 70'000u);
        last = stringOf(DrgQueryDragitemPtr(info, 69'999)->hstrSourceName);
        DrgFreeDraginfo(info);
        return MRFROM2SHORT(DOR_DROP, 0);
    };
    inputDrag(target, DM_DROP, DO_DEFAULT, objects);
    EXPECT_EQ(last, "last.mp3");
}

// Slashes at the end are dropped before the path is split after its last remaining slash, which
// stays with the container. The root has nothing to split and becomes the container with an empty
// source.
TEST(FileDragObject, SplitsAPathIntoItsDirectoryAndName) {
    struct Case {
        const char* path;
        const char* container;
        const char* source;
    };
    const Case cases[] = {
        {"/music/a.mp3", "/music/", "a.mp3"},
        {"/music/rock/", "/music/", "rock"}, // a directory as file managers name it
        {"/music/rock//", "/music/", "rock"},
        {"/a.mp3", "/", "a.mp3"},
        {"/", "/", ""},
    };
    for (const Case& c : cases) {
        const DragObject object = fileDragObject(c.path);
        EXPECT_EQ(object.mechanism, DRM_OS2FILE);
        EXPECT_EQ(object.container, c.container) << c.path;
        EXPECT_EQ(object.source, c.source) << c.path;
    }
}

// The scripted user of the headless driver drags over the waiting dialog with each operation;
// the target here takes the default operation and links, and refuses copies, moves and drags
// whose operation the source does not know.
TEST_F(DragTest, AScriptedDropDeliversDragOverThenDropWhenAcceptedAndRecordsTheReplies) {
    struct Case {
        USHORT operation;
        USHORT indicator;
    };
    const Case cases[] = {{DO_DEFAULT, DOR_DROP},
                          {DO_LINK, DOR_DROP},
                          {DO_COPY, DOR_NODROPOP},
                          {DO_MOVE, DOR_NODROPOP},
                          {DO_UNKNOWN, DOR_NODROPOP}};
    std::vector<std::pair<ULONG, USHORT>> seen; // message and operation, as the target saw them
    std::vector<std::vector<ReadItem>> dropped;
    onDrag = [&](ULONG msg, PDRAGINFO info) {
        DrgAccessDraginfo(info);
        const USHORT operation = info->usOperation;
        seen.emplace_back(msg, operation);
        // The items are read while access is still held; after the release below the list would be
        // empty.
        if (msg == DM_DROP)
            dropped.push_back(readItems(info));
        DrgFreeDraginfo(info);
        const bool takes = operation == DO_DEFAULT || operation == DO_LINK;
        return takes ? MRFROM2SHORT(DOR_DROP, DO_UNKNOWN) : MRFROM2SHORT(DOR_NODROPOP, 0);
    };
    for (const Case& c : cases)
        driver.drop({"/music/a.mp3", "/music/rock/"}, c.operation);
    // The steps are queued and run inside WinProcessDlg. Closing comes last so that the loop ends
    // after the final drag.
    driver.close();
    WinProcessDlg(target);

    std::vector<std::pair<ULONG, USHORT>> expectedSeen;
    // Stops the test on a wrong count, because the loop below indexes the records without
    // checking.
    ASSERT_EQ(driver.drags.size(), 7u); // five drags over, two drops
    std::size_t record = 0;
    for (const Case& c : cases) {
        // An accepted case uses two records, a refused one a single record: the default operation
        // takes 0 and 1, the link 2 and 3, and the three refusals 4, 5 and 6.
        const DragRecord& over = driver.drags[record++];
        EXPECT_EQ(over.window, target);
        EXPECT_EQ(over.message, DM_DRAGOVER);
        EXPECT_EQ(over.operation, c.operation);
        EXPECT_EQ(over.reply.indicator, c.indicator);
        EXPECT_TRUE(over.reply.accessed && over.reply.released);
        expectedSeen.emplace_back(DM_DRAGOVER, c.operation);
        if (c.indicator == DOR_DROP) {
            EXPECT_EQ(driver.drags[record++].message, DM_DROP);
            expectedSeen.emplace_back(DM_DROP, c.operation);
        }
    }
    EXPECT_EQ(seen, expectedSeen);
    const std::vector<ReadItem> files{{"<DRM_OS2FILE,DRF_UNKNOWN>", "/music/", "a.mp3"},
                                      {"<DRM_OS2FILE,DRF_UNKNOWN>", "/music/", "rock"}};
    // Both accepted drops carry both files.
    EXPECT_EQ(dropped, (std::vector<std::vector<ReadItem>>{files, files}));
}

TEST_F(DragTest, AScriptedDropOfOtherObjectsThatIsRefusedNeverDrops) {
    onDrag = [&](ULONG, PDRAGINFO info) {
        DrgAccessDraginfo(info);
        // The target would take a file, so the refusal comes from the mechanism of the web link.
        const BOOL file = DrgVerifyRMF(DrgQueryDragitemPtr(info, 0), DRM_OS2FILE, nullptr);
        DrgFreeDraginfo(info);
        return MRFROM2SHORT(file ? DOR_DROP : DOR_NEVERDROP, DO_UNKNOWN);
    };
    driver.dropObjects({WebLink}, DO_DEFAULT).close();
    WinProcessDlg(target);
    // The drag over is the only record; a drop sent despite the refusal would add a second.
    ASSERT_EQ(driver.drags.size(), 1u);
    EXPECT_EQ(driver.drags[0].reply.indicator, DOR_NEVERDROP);
}
