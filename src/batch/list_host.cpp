#include "batch/list_host.h"

#include "base/globals.h"
#include "platform/pm/pmwin.h"

ULONG entryCount(HWND fileList) {
    return ULONG(LONGFROMMR(WinSendMsg(fileList, LM_QUERYITEMCOUNT, 0, 0)));
}

std::string entryText(HWND fileList, ULONG index) {
    char path[PathBufferSize] = "";
    // Whole indexes: the list may hold far more entries than a 16-bit index names.
    WinSendMsg(fileList, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(LONG(index), PathBufferSize),
               MPFROMP(path));
    return path;
}

std::vector<std::string> entryTexts(HWND fileList) {
    std::vector<std::string> texts;
    ULONG count = entryCount(fileList);
    texts.reserve(count);
    for (ULONG index = 0; index < count; ++index)
        texts.push_back(entryText(fileList, index));
    return texts;
}
