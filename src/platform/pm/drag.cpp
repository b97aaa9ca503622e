// Drag information blocks: made for the delivery of one drag message, read by the target
// through the Drg functions, freed when the message returns.
#include "platform/pm/drag.h"

#include "platform/pm/messages.h"
#include "platform/pm/window_table.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

namespace {
struct DragBlock {
    DRAGINFO info{};             // what the target reads; zero while it holds no access
    std::vector<DRAGITEM> items; // likewise; sized to the objects from the start
    USHORT operation = 0;        // the drag's operation, shown in info while accessed
    std::vector<DragObject> objects;
    std::vector<DRAGITEM> handles; // the items' string handles, shown in items while accessed
    int accesses = 0;              // accesses held by the target
    bool accessed = false;         // the target gained access at least once
};

// Live blocks by the address of their DRAGINFO, and the strings of their items.
std::map<const DRAGINFO*, std::unique_ptr<DragBlock>> blocks;
std::unordered_map<HSTR, std::string> strings;
HSTR nextString = 1; // string handles are never reused during a run

HSTR addString(std::string text) {
    const HSTR handle = nextString++;
    strings.emplace(handle, std::move(text));
    return handle;
}

DragBlock* findBlock(const DRAGINFO* info) {
    auto it = blocks.find(info);
    return it == blocks.end() ? nullptr : it->second.get();
}

// Shows or hides what the target may read.
void expose(DragBlock& block, bool visible) {
    if (visible) {
        block.info = {block.operation, ULONG(block.objects.size())};
        block.items = block.handles;
    } else {
        block.info = {};
        std::fill(block.items.begin(), block.items.end(), DRAGITEM{});
    }
}

// The block and index of an item the target may read, or nullptr.
DragBlock* blockOfItem(const DRAGITEM* item, std::size_t& index) {
    const std::less<const DRAGITEM*> before;
    for (auto& [info, block] : blocks) {
        if (block->accesses == 0 || block->items.empty())
            continue;
        const DRAGITEM* first = block->items.data();
        if (!before(item, first) && before(item, first + block->items.size())) {
            index = std::size_t(item - first);
            return block.get();
        }
    }
    return nullptr;
}

DragBlock& newBlock(USHORT operation, const std::vector<DragObject>& objects) {
    auto block = std::make_unique<DragBlock>();
    block->operation = operation;
    block->objects = objects;
    block->items.resize(objects.size());
    block->handles.reserve(objects.size());
    for (const DragObject& o : objects) {
        block->handles.push_back({addString("<" + o.mechanism + "," + o.format + ">"),
                                  addString(o.container), addString(o.source)});
    }
    DragBlock& ref = *block;
    blocks.emplace(&ref.info, std::move(block));
    return ref;
}

void freeBlock(DragBlock& block) {
    for (const DRAGITEM& h : block.handles) {
        for (HSTR s : {h.hstrRMF, h.hstrContainerName, h.hstrSourceName})
            strings.erase(s);
    }
    blocks.erase(&block.info);
}

bool matchesName(PCSZ wanted, const std::string& name) {
    return wanted == nullptr || name == wanted;
}
} // namespace

BOOL DrgAccessDraginfo(PDRAGINFO info) {
    DragBlock* block = findBlock(info);
    if (block == nullptr)
        return FALSE;
    if (block->accesses++ == 0)
        expose(*block, true);
    block->accessed = true;
    return TRUE;
}

BOOL DrgFreeDraginfo(PDRAGINFO info) {
    DragBlock* block = findBlock(info);
    if (block == nullptr || block->accesses == 0)
        return FALSE;
    if (--block->accesses == 0)
        expose(*block, false);
    return TRUE;
}

PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO info, ULONG index) {
    DragBlock* block = findBlock(info);
    if (block == nullptr || block->accesses == 0 || index >= block->items.size())
        return nullptr;
    return &block->items[index];
}

BOOL DrgVerifyRMF(PDRAGITEM item, PCSZ mechanism, PCSZ format) {
    std::size_t index = 0;
    const DragBlock* block = blockOfItem(item, index);
    if (block == nullptr)
        return FALSE;
    const DragObject& object = block->objects[index];
    return matchesName(mechanism, object.mechanism) && matchesName(format, object.format);
}

ULONG DrgQueryStrName(HSTR string, ULONG bufferSize, PSZ buffer) {
    if (buffer == nullptr || bufferSize == 0)
        return 0;
    auto it = strings.find(string);
    const std::size_t length =
        it == strings.end() ? 0 : std::min<std::size_t>(it->second.size(), bufferSize - 1);
    if (length > 0)
        std::memcpy(buffer, it->second.data(), length);
    buffer[length] = '\0';
    return ULONG(length);
}

ULONG DrgQueryStrNameLen(HSTR string) {
    auto it = strings.find(string);
    return it == strings.end() ? 0 : ULONG(it->second.size());
}

DragObject fileDragObject(const std::string& path) {
    std::string whole = path;
    while (whole.size() > 1 && whole.back() == '/')
        whole.pop_back();
    const std::size_t slash = whole.rfind('/');
    if (slash == std::string::npos)
        return {DRM_OS2FILE, "DRF_UNKNOWN", "", whole};
    return {DRM_OS2FILE, "DRF_UNKNOWN", whole.substr(0, slash + 1), whole.substr(slash + 1)};
}

DragReply inputDrag(HWND window, ULONG message, USHORT operation,
                    const std::vector<DragObject>& objects) {
    DragReply reply;
    if ((message != DM_DRAGOVER && message != DM_DROP) || !isReachable(window))
        return reply;
    DragBlock& block = newBlock(operation, objects);
    const MRESULT result = WinSendMsg(window, message, MPFROMP(&block.info), nullptr);
    reply.indicator = SHORT1FROMMR(result);
    reply.operation = SHORT2FROMMR(result);
    reply.accessed = block.accessed;
    reply.released = block.accesses == 0;
    freeBlock(block);
    return reply;
}
