// Drag and drop onto a window, as a drop target sees it: DM_DRAGOVER and DM_DROP bring a drag
// information block (DRAGINFO) with one DRAGITEM per object dragged, read through the Drg
// functions. The drivers deliver what the person drags with inputDrag (driver.h).
//
// A block lives while its message is being delivered. Its fields and items read as zero until
// the target gains access (DrgAccessDraginfo), and as zero again once it has released every
// access it took (DrgFreeDraginfo); string handles stay valid while the block lives.
#pragma once

#include "platform/os2types.h"

using HSTR = LHANDLE; // a string of a drag item, read with DrgQueryStrName

// Drag messages: mp1 = the drag information (PDRAGINFO); the reply is
// MRFROM2SHORT(indicator, operation).
constexpr ULONG DM_DRAGOVER = 0x032E; // the person drags over the window: may it drop here?
constexpr ULONG DM_DROP = 0x032F;     // the person dropped on the window (the reply is ignored)

// Drop indicators of a DM_DRAGOVER reply.
constexpr USHORT DOR_DROP = 1;      // accepted
constexpr USHORT DOR_NODROPOP = 2;  // not with this operation (another may do)
constexpr USHORT DOR_NEVERDROP = 3; // not these objects, whatever the operation

// Operations of a drag (DRAGINFO::usOperation) and of a reply. The person chooses one with the
// keys held while dragging: none = DO_DEFAULT, Ctrl = DO_COPY, Shift = DO_MOVE,
// Ctrl+Shift = DO_LINK.
constexpr USHORT DO_DEFAULT = 0xBFFE;
constexpr USHORT DO_UNKNOWN = 0xBFFF;
constexpr USHORT DO_COPY = 0x0010;
constexpr USHORT DO_MOVE = 0x0020;
constexpr USHORT DO_LINK = 0x0018;

// The rendering mechanism of files and directories: the container is the directory with its
// trailing "/", the source the object's name in it.
constexpr const char* DRM_OS2FILE = "DRM_OS2FILE";

// One object dragged.
struct DRAGITEM {
    HSTR hstrRMF;           // its rendering mechanisms and formats, "<mechanism,format>"
    HSTR hstrContainerName; // files: the directory, ending with "/"
    HSTR hstrSourceName;    // files: the name in that directory
};
using PDRAGITEM = DRAGITEM*;

// The drag as a whole. The item count is 32-bit here, so that a drag of more than 65,535
// files loses none of them.
struct DRAGINFO {
    USHORT usOperation; // DO_DEFAULT, DO_COPY, DO_MOVE, DO_LINK or DO_UNKNOWN
    ULONG cditem;       // number of items
};
using PDRAGINFO = DRAGINFO*;

// Gains access to the block that a drag message brought: fills its fields and items. TRUE on
// success, FALSE for anything that is not a live block (null, a stale pointer, another
// structure). Each access is released with its own DrgFreeDraginfo.
BOOL DrgAccessDraginfo(PDRAGINFO info);
// Releases one access; after the last one the fields and items read as zero again. FALSE when
// the pointer is not a live block or no access is held.
BOOL DrgFreeDraginfo(PDRAGINFO info);
// Item `index` (0-based) of a block the caller has access to, or nullptr (no access, an index
// past cditem, not a live block).
PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO info, ULONG index);
// TRUE when the item (of a block the caller has access to) can be rendered with the
// mechanism and format; a null mechanism or format matches any.
BOOL DrgVerifyRMF(PDRAGITEM item, PCSZ mechanism, PCSZ format);
// Copies the string into buffer, cut to bufferSize - 1 bytes, with a NUL, and returns the
// number of bytes copied (without the NUL). A bad or stale handle gives 0 and an empty
// buffer; a null buffer or a size of 0 gives 0 and writes nothing.
ULONG DrgQueryStrName(HSTR string, ULONG bufferSize, PSZ buffer);
// The length of the string without its NUL (0 for a bad handle): a caller can refuse a name
// that its buffer would cut.
ULONG DrgQueryStrNameLen(HSTR string);
