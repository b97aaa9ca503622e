// Window classes, creation and destruction.

#include "platform/pm/window_table.h"

#include <algorithm>

// Keeps the table of window classes and carries windows from creation to destruction. Creation
// looks the class up by name, enters a window in the handle table and in its parent's child list,
// tells the driver, and then lets the class procedure accept or refuse it through WM_CREATE.
// Destruction runs the other way, children before the parent's entry is freed. The child lists
// hold handles, not pointers, and their order is what the sibling, child and group queries walk.
// Messages can run code that destroys windows, so entries are looked up again by handle
// afterwards.
MRESULT frameWindowProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT menuWindowProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);

namespace {
std::map<std::string, PFNWP>& classes() {
    static std::map<std::string, PFNWP> table;
    return table;
}

bool isParentHandle(HWND parent) {
    return parent == HWND_OBJECT || findWindow(parent);
}

// This entry is not made by newWindow, so childListOf and isParentHandle test for HWND_OBJECT
// themselves. The handle doubles as the mark that the fields are filled in.
Window& objectWindow() {
    static Window object;
    if (object.handle == 0) {
        object.handle = HWND_OBJECT;
        object.className = "Object";
    }
    return object;
}

std::vector<HWND>* childListOf(HWND parent) {
    if (parent == HWND_OBJECT)
        return &objectWindow().children;
    Window* w = findWindow(parent);
    return w ? &w->children : nullptr;
}
} // namespace

BOOL WinRegisterClass(HAB, PCSZ className, PFNWP proc, ULONG, ULONG) {
    if (className == nullptr || *className == '\0' || proc == nullptr)
        return FALSE;
    classes()[className] = proc;
    return TRUE;
}

// The flag is set before registering, so a nested call returns at once. Registration replaces
// entries of the same name, so these classes win over one registered under their name earlier.
void ensureClassesRegistered() {
    static bool done = false;
    if (done)
        return;
    done = true;
    WinRegisterClass(0, WC_FRAME, frameWindowProc, 0, 0);
    WinRegisterClass(0, WC_MENU, menuWindowProc, 0, 0);
    registerControlClasses();
}

PFNWP classProcedure(const std::string& className) {
    ensureClassesRegistered();
    auto it = classes().find(className);
    return it == classes().end() ? nullptr : it->second;
}

HWND WinCreateWindow(HWND parent, PCSZ className, PCSZ text, ULONG style, LONG x, LONG y, LONG cx,
                     LONG cy, HWND owner, HWND, ULONG id, PVOID ctlData, PVOID) {
    PFNWP proc = classProcedure(className ? className : "");
    if (proc == nullptr || !isParentHandle(parent))
        return 0;
    // Class and parent are checked before this point, so a failed check leaves no entry behind.
    Window& w = newWindow();
    w.className = className;
    w.classProc = w.proc = proc;
    w.parent = parent;
    w.owner = findWindow(owner) ? owner : 0;
    w.text = text ? text : "";
    w.style = style;
    w.x = x, w.y = y, w.cx = cx, w.cy = cy;
    // Only the low 16 bits are kept: 0x10005 is stored as 5.
    w.id = static_cast<USHORT>(id);
    HWND handle = w.handle;
    // Listed before WM_CREATE is sent, so the procedure can already find the window through its
    // parent.
    childListOf(parent)->push_back(handle);
    notice(handle, WindowChange::created);
    // A window procedure that answers WM_CREATE with TRUE refuses to be created.
    if (LONGFROMMR(WinSendMsg(handle, WM_CREATE, ctlData, nullptr)) != 0) {
        // A window that refuses creation still gets WM_DESTROY and leaves its parent's list.
        WinDestroyWindow(handle);
        return 0;
    }
    // The procedure may have destroyed the window during WM_CREATE; the caller then gets 0, not a
    // stale handle.
    return findWindow(handle) ? handle : 0;
}

// A window counts as gone as soon as its destruction starts, although findWindow still finds it
// until freeWindow.
BOOL WinIsWindow(HAB, HWND window) {
    Window* w = findWindow(window);
    return w != nullptr && !w->destroying && window != HWND_DESKTOP;
}

void forgetFocusOf(HWND window);  // focus.cpp
void endModalLoopOf(HWND window); // dialog.cpp

BOOL WinDestroyWindow(HWND window) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP || w->destroying)
        return FALSE;
    // Set before any message goes out, so a WM_DESTROY handler that destroys the window again gets
    // FALSE instead of recursing.
    w->destroying = true;
    WinSendMsg(window, WM_DESTROY, nullptr, nullptr);
    // Iterates over a copy, because each destroyed child erases itself from the live list.
    for (HWND child : std::vector<HWND>(findWindow(window)->children))
        WinDestroyWindow(child);
    w = findWindow(window);
    notice(window, WindowChange::destroyed);
    endModalLoopOf(window);
    forgetFocusOf(window);
    removeTimersOf(window);
    removePostedMessagesOf(window);
    if (std::vector<HWND>* siblings = childListOf(w->parent))
        std::erase(*siblings, window);
    // Owned windows outlive their owner here; they only lose the link, so no stale owner handle
    // remains.
    for (HWND other : allWindows()) {
        if (Window* o = findWindow(other); o && o->owner == window)
            o->owner = 0;
    }
    // The class state goes while the handle still resolves, after WM_DESTROY and the children are
    // done with it.
    w->data.reset();
    freeWindow(window);
    return TRUE;
}

void resetPointers();    // pointer.cpp
void resetAccelTables(); // accel.cpp
void resetScreenTexts(); // screen_texts.cpp

BOOL WinTerminate(HAB) {
    // Destroying one window can take others of this list with it, hence the fresh lookup for each
    // handle.
    for (HWND window : allWindows()) {
        Window* w = findWindow(window);
        if (w && (w->parent == HWND_DESKTOP || w->parent == HWND_OBJECT))
            WinDestroyWindow(window);
    }
    // Nothing of this run is left for the next one (tests start many runs in one process).
    resetPointers();
    resetAccelTables();
    resetScreenTexts();
    return TRUE;
}

HAB WinInitialize(ULONG) {
    ensureClassesRegistered();
    return 1;
}

HMQ WinCreateMsgQueue(HAB, LONG) {
    return 1;
}

BOOL WinDestroyMsgQueue(HMQ) {
    return TRUE;
}

// The window goes to the end of the new list, even under the same parent: moving A in A, B, C
// gives B, C, A. The owner stays as it was.
BOOL WinSetParent(HWND window, HWND newParent, BOOL) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP || !isParentHandle(newParent))
        return FALSE;
    if (std::vector<HWND>* old = childListOf(w->parent))
        std::erase(*old, window);
    w->parent = newParent;
    childListOf(newParent)->push_back(window);
    notice(window, WindowChange::moved);
    return TRUE;
}

BOOL WinSetOwner(HWND window, HWND newOwner) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP)
        return FALSE;
    w->owner = findWindow(newOwner) ? newOwner : 0;
    return TRUE;
}

HWND WinQueryWindow(HWND window, LONG relation) {
    Window* w = findWindow(window);
    if (w == nullptr)
        return 0;
    std::vector<HWND>* siblings = childListOf(w->parent);
    // With siblings A, B, C, step 1 from B gives index 2, C; from C it gives 3, past the end, so
    // 0.
    auto position = [&](LONG step) -> HWND {
        if (siblings == nullptr)
            return 0;
        auto it = std::find(siblings->begin(), siblings->end(), window);
        LONG index = static_cast<LONG>(it - siblings->begin()) + step;
        return index >= 0 && index < LONG(siblings->size()) ? (*siblings)[index] : 0;
    };
    switch (relation) {
    case QW_NEXT:
        return position(1);
    case QW_PREV:
        return position(-1);
    case QW_TOP:
        return w->children.empty() ? 0 : w->children.front();
    case QW_BOTTOM:
        return w->children.empty() ? 0 : w->children.back();
    case QW_OWNER:
        return w->owner;
    case QW_PARENT:
        return w->parent;
    case QW_FRAMEOWNER:
        return w->owner;
    default:
        return 0;
    }
}

// Searches direct children only, and the first match in list order wins when ids repeat.
HWND WinWindowFromID(HWND parent, ULONG id) {
    Window* w = findWindow(parent);
    if (w == nullptr)
        return 0;
    for (HWND child : w->children) {
        if (Window* c = findWindow(child); c && c->id == id)
            return child;
    }
    return 0;
}

std::vector<HWND> childrenOf(HWND window) {
    Window* w = findWindow(window);
    return w ? w->children : std::vector<HWND>{};
}

std::vector<HWND> topLevelWindows() {
    return desktopWindow().children;
}

// With A and C marked WS_GROUP among A, B, C, D, asking for B walks back to A and collects A, B;
// asking for D gives C, D. Without a marked control before it, the group starts at the first
// sibling.
std::vector<HWND> groupOf(HWND control) {
    Window* w = findWindow(control);
    if (w == nullptr)
        return {};
    std::vector<HWND> siblings = childrenOf(w->parent);
    auto at = std::find(siblings.begin(), siblings.end(), control);
    auto first = at;
    while (first != siblings.begin() && !(findWindow(*first)->style & WS_GROUP))
        --first;
    std::vector<HWND> group{*first};
    for (auto it = first + 1; it != siblings.end() && !(findWindow(*it)->style & WS_GROUP); ++it)
        group.push_back(*it);
    return group;
}
