// The notebook class (WC_NOTEBOOK, platform/pm/notebook.h): pages with major tabs along the
// top edge and, below them, the page area in which the page on top shows its window.
#include "platform/pm/notebook.h"

#include "platform/pm/controls/control_util.h"
#include "platform/pm/controls/registry.h"
#include "platform/pm/driver.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace controls {

namespace {

// Pixels between the notebook's edges (and the tab strip) and the page area.
constexpr LONG PageMargin = 2;

struct Page {
    ULONG id;
    bool autoSize;       // BKA_AUTOPAGESIZE: the notebook sizes the window
    std::string tabText; // the major tab's text
    HWND window = 0;     // shown while the page is on top
};

struct TabSize {
    USHORT width = 0;
    USHORT height = 0;
};

struct Notebook : ControlData {
    std::vector<Page> pages; // in book order
    ULONG top = 0;           // id of the page on top, 0 while there are no pages
    ULONG lastId = 0;        // page ids count up from 1 and are never reused
    ULONG colourRegion = 0;  // BKA_BACKGROUNDPAGECOLOR[INDEX] last set, 0 for none
    ULONG colour = 0;        // its colour or index
    TabSize majorTab;        // the tab strip is majorTab.height high
    TabSize minorTab;
    TabSize pageButton;
};

// What brought a page on top, which decides where a focus inside the old page goes.
enum class Turn { other, key };

Notebook* stateOf(HWND window) {
    return controlDataAs<Notebook>(window);
}

Page* findPage(Notebook& self, ULONG id) {
    auto it = std::find_if(self.pages.begin(), self.pages.end(),
                           [id](const Page& p) { return p.id == id; });
    return it == self.pages.end() ? nullptr : &*it;
}

LONG indexOf(const Notebook& self, ULONG id) {
    for (std::size_t i = 0; i < self.pages.size(); ++i) {
        if (self.pages[i].id == id)
            return static_cast<LONG>(i);
    }
    return -1;
}

bool isInside(HWND window, HWND ancestor) {
    for (HWND w = window; w != 0 && w != HWND_DESKTOP; w = WinQueryWindow(w, QW_PARENT)) {
        if (w == ancestor)
            return true;
    }
    return false;
}

MRESULT create(HWND window) {
    auto state = std::make_unique<Notebook>();
    Driver* driver = currentDriver();
    const LONG fontHeight = driver ? driver->dialogFont().charHeight : 16;
    state->majorTab = {0, static_cast<USHORT>(fontHeight + 8)};
    state->minorTab = state->majorTab;
    state->pageButton = {static_cast<USHORT>(fontHeight + 4), static_cast<USHORT>(fontHeight + 4)};
    setControlData(window, std::move(state));
    return 0;
}

// The page area for a notebook of cx by cy pixels: below the tab strip, inside the margins.
RECTL pageArea(const Notebook& self, LONG cx, LONG cy) {
    const LONG top = std::max<LONG>(PageMargin, cy - self.majorTab.height - PageMargin);
    return {PageMargin, PageMargin, std::max<LONG>(PageMargin, cx - PageMargin), top};
}

RECTL pageAreaOf(HWND window, const Notebook& self) {
    SWP pos{};
    WinQueryWindowPos(window, &pos);
    return pageArea(self, pos.cx, pos.cy);
}

// Shows the page window of the top page (sized when the page asks for it), hides the others.
void showPage(HWND window, const Notebook& self, const Page& page) {
    if (!WinIsWindow(0, page.window))
        return;
    if (page.autoSize) {
        const RECTL area = pageAreaOf(window, self);
        WinSetWindowPos(page.window, 0, area.xLeft, area.yBottom, area.xRight - area.xLeft,
                        area.yTop - area.yBottom, SWP_MOVE | SWP_SIZE);
    }
    WinShowWindow(page.window, page.id == self.top);
}

// Every page window as the top page and the page area have it now. The pages are copied, as
// a page window may call back into the notebook while it is moved or shown.
void showPages(HWND window) {
    Notebook* self = stateOf(window);
    const std::vector<Page> pages = self ? self->pages : std::vector<Page>{};
    for (const Page& page : pages) {
        self = stateOf(window);
        if (self == nullptr)
            return;
        showPage(window, *self, page);
    }
}

MRESULT insertPage(HWND window, Notebook& self, MPARAM mp1, MPARAM mp2) {
    const USHORT style = SHORT1FROMMP(mp2);
    const USHORT order = SHORT2FROMMP(mp2);
    if ((style & ~(BKA_MAJOR | BKA_AUTOPAGESIZE)) != 0 || !(style & BKA_MAJOR))
        return longResult(0);
    std::size_t at = 0;
    switch (order) {
    case BKA_FIRST:
        at = 0;
        break;
    case BKA_LAST:
        at = self.pages.size();
        break;
    case BKA_NEXT:
    case BKA_PREV: {
        const LONG reference = indexOf(self, LONGFROMMP(mp1));
        if (reference < 0)
            return longResult(0);
        at = static_cast<std::size_t>(reference) + (order == BKA_NEXT ? 1 : 0);
        break;
    }
    default:
        return longResult(0);
    }
    const ULONG id = ++self.lastId;
    self.pages.insert(self.pages.begin() + static_cast<std::ptrdiff_t>(at),
                      Page{id, (style & BKA_AUTOPAGESIZE) != 0, {}, 0});
    if (self.top == 0)
        self.top = id;
    controlChanged(window);
    return MRFROMLONG(id);
}

MRESULT setTabText(HWND window, Notebook& self, MPARAM mp1, MPARAM mp2) {
    Page* page = findPage(self, LONGFROMMP(mp1));
    if (page == nullptr)
        return boolResult(false);
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
    page->tabText = text ? text : "";
    controlChanged(window);
    return boolResult(true);
}

MRESULT queryTabText(Notebook& self, MPARAM mp1, MPARAM mp2) {
    Page* page = findPage(self, LONGFROMMP(mp1));
    if (page == nullptr)
        return MRFROMLONG(BOOKERR_INVALID_PARAMETERS);
    if (auto* text = static_cast<BOOKTEXT*>(PVOIDFROMMP(mp2)))
        copyText(page->tabText, text->pString, text->textLen);
    return MRFROMLONG(static_cast<ULONG>(page->tabText.size()));
}

MRESULT setPageWindow(HWND window, Notebook& self, MPARAM mp1, MPARAM mp2) {
    Page* page = findPage(self, LONGFROMMP(mp1));
    const HWND pageWindow = HWNDFROMMP(mp2);
    if (page == nullptr || (pageWindow != 0 && !WinIsWindow(0, pageWindow)))
        return boolResult(false);
    if (page->window != 0 && page->window != pageWindow && WinIsWindow(0, page->window))
        WinShowWindow(page->window, FALSE);
    page->window = pageWindow;
    if (pageWindow != 0) {
        if (WinQueryWindow(pageWindow, QW_PARENT) != window)
            WinSetParent(pageWindow, window, FALSE);
        const Page shown = *page;
        showPage(window, self, shown);
    }
    controlChanged(window);
    return boolResult(true);
}

MRESULT queryPageWindow(Notebook& self, MPARAM mp1) {
    Page* page = findPage(self, LONGFROMMP(mp1));
    return MRFROMLONG(page ? page->window : BOOKERR_INVALID_PARAMETERS);
}

MRESULT queryPageId(Notebook& self, MPARAM mp1, MPARAM mp2) {
    const USHORT order = SHORT1FROMMP(mp2);
    const USHORT kind = SHORT2FROMMP(mp2);
    if (kind != 0 && kind != BKA_MAJOR)
        return MRFROMLONG(BOOKERR_INVALID_PARAMETERS);
    if (order == BKA_TOP)
        return MRFROMLONG(self.top);
    if (order == BKA_FIRST || order == BKA_LAST) {
        if (self.pages.empty())
            return MRFROMLONG(0);
        return MRFROMLONG(order == BKA_FIRST ? self.pages.front().id : self.pages.back().id);
    }
    if (order != BKA_NEXT && order != BKA_PREV)
        return MRFROMLONG(BOOKERR_INVALID_PARAMETERS);
    const LONG reference = indexOf(self, LONGFROMMP(mp1));
    if (reference < 0)
        return MRFROMLONG(BOOKERR_INVALID_PARAMETERS);
    const LONG wanted = reference + (order == BKA_NEXT ? 1 : -1);
    if (wanted < 0 || wanted >= static_cast<LONG>(self.pages.size()))
        return MRFROMLONG(0);
    return MRFROMLONG(self.pages[static_cast<std::size_t>(wanted)].id);
}

// After the page window that held the focus went away: a turn by key goes on in the new
// page, any other turn leaves the focus on the notebook.
void moveFocusFromOldPage(HWND window, const Page& page, Turn turn) {
    HWND first = 0;
    if (turn == Turn::key && WinIsWindow(0, page.window))
        first = WinEnumDlgItem(page.window, 0, EDI_FIRSTTABITEM);
    WinSetFocus(HWND_DESKTOP, first != 0 ? first : window);
}

// Brings page id on top (see notebook.h); false when it is not on top afterwards.
bool turnTo(HWND window, ULONG id, Turn turn) {
    Notebook* self = stateOf(window);
    if (self == nullptr || findPage(*self, id) == nullptr)
        return false;
    const ULONG old = self->top;
    if (id == old)
        return true;
    PAGESELECTNOTIFY pending{window, old, id};
    notifyOwner(window, BKN_PAGESELECTEDPENDING, MPFROMP(&pending));
    // The owner may have kept the old page, or changed the notebook while it was asked.
    self = stateOf(window);
    if (pending.ulPageIdNew != id || self == nullptr || findPage(*self, id) == nullptr ||
        self->top != old)
        return false;
    const Page* oldPage = findPage(*self, old);
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    const bool focusInOldPage = oldPage && oldPage->window != 0 && isInside(focus, oldPage->window);
    self->top = id;
    const Page page = *findPage(*self, id);
    showPages(window);
    controlChanged(window);
    if (focusInOldPage)
        moveFocusFromOldPage(window, page, turn);
    PAGESELECTNOTIFY selected{window, old, id};
    notifyOwner(window, BKN_PAGESELECTED, MPFROMP(&selected));
    return true;
}

// The page `steps` away from the top page; wrapping around the book or stopping at its ends.
ULONG pageBeside(const Notebook& self, LONG steps, bool wrap) {
    const LONG count = static_cast<LONG>(self.pages.size());
    const LONG at = indexOf(self, self.top);
    if (count == 0 || at < 0)
        return 0;
    LONG wanted = at + steps;
    wanted = wrap ? ((wanted % count) + count) % count : std::clamp<LONG>(wanted, 0, count - 1);
    return self.pages[static_cast<std::size_t>(wanted)].id;
}

MRESULT setColours(HWND window, Notebook& self, MPARAM mp1, MPARAM mp2) {
    const ULONG region = LONGFROMMP(mp2);
    const ULONG colour = LONGFROMMP(mp1);
    const bool valid = (region == BKA_BACKGROUNDPAGECOLORINDEX &&
                        static_cast<LONG>(colour) == SYSCLR_DIALOGBACKGROUND) ||
                       (region == BKA_BACKGROUNDPAGECOLOR && colour <= 0x00FFFFFF);
    if (!valid)
        return boolResult(false);
    self.colourRegion = region;
    self.colour = colour;
    controlChanged(window);
    return boolResult(true);
}

MRESULT queryColours(const Notebook& self, MPARAM mp2) {
    const ULONG region = LONGFROMMP(mp2);
    return MRFROMLONG(region != 0 && region == self.colourRegion ? self.colour
                                                                 : BOOKERR_INVALID_PARAMETERS);
}

TabSize* sizeOfKind(Notebook& self, USHORT kind) {
    switch (kind) {
    case BKA_MAJORTAB:
        return &self.majorTab;
    case BKA_MINORTAB:
        return &self.minorTab;
    case BKA_PAGEBUTTON:
        return &self.pageButton;
    default:
        return nullptr;
    }
}

MRESULT setDimensions(HWND window, Notebook& self, MPARAM mp1, MPARAM mp2) {
    TabSize* size = sizeOfKind(self, SHORT1FROMMP(mp2));
    const TabSize wanted{SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)};
    if (size == nullptr || wanted.width == 0 || wanted.height == 0)
        return boolResult(false);
    *size = wanted;
    showPages(window);
    controlChanged(window);
    return boolResult(true);
}

MRESULT queryDimensions(Notebook& self, MPARAM mp2) {
    const TabSize* size = sizeOfKind(self, SHORT1FROMMP(mp2));
    return size ? MRFROM2SHORT(size->width, size->height) : MRFROMLONG(0);
}

// The page area from the notebook's rectangle (toPage) or the notebook's rectangle around a
// page area: the margins and the tab strip added or taken away.
MRESULT calcPageRect(const Notebook& self, MPARAM mp1, MPARAM mp2) {
    auto* rect = static_cast<RECTL*>(PVOIDFROMMP(mp1));
    if (rect == nullptr)
        return boolResult(false);
    const LONG sign = LONGFROMMP(mp2) ? 1 : -1;
    rect->xLeft += sign * PageMargin;
    rect->yBottom += sign * PageMargin;
    rect->xRight -= sign * PageMargin;
    rect->yTop -= sign * (PageMargin + self.majorTab.height);
    return boolResult(true);
}

// The person clicked the tab of page index (WM_INPUTSELECT): the notebook takes the focus,
// then turns to that page.
MRESULT inputSelect(HWND window, const Notebook& self, MPARAM mp1) {
    const LONG index = SLONGFROMMP(mp1);
    if (index < 0 || index >= static_cast<LONG>(self.pages.size()))
        return boolResult(false);
    const ULONG id = self.pages[static_cast<std::size_t>(index)].id;
    WinSetFocus(HWND_DESKTOP, window);
    turnTo(window, id, Turn::other);
    return boolResult(true);
}

// Page keys: Ctrl+Tab and Ctrl+PgDn forward, Ctrl+Shift+Tab and Ctrl+PgUp back, anywhere in
// the notebook; the arrows, Home and End while the notebook itself has the focus. Other keys
// go on to the owner.
MRESULT key(HWND window, const Notebook& self, MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1);
    const USHORT virtualKey = SHORT2FROMMP(mp2);
    if ((flags & KC_KEYUP) || !(flags & KC_VIRTUALKEY) || (flags & KC_ALT))
        return WinDefWindowProc(window, WM_CHAR, mp1, mp2);
    const bool ctrl = flags & KC_CTRL;
    const bool shift = flags & KC_SHIFT;
    const bool onTabs = WinQueryFocus(HWND_DESKTOP) == window && !ctrl && !shift;
    const LONG last = static_cast<LONG>(self.pages.size());
    ULONG target = 0;
    if (ctrl && ((virtualKey == VK_TAB && !shift) || virtualKey == VK_PAGEDOWN))
        target = pageBeside(self, 1, true);
    else if (ctrl && (virtualKey == VK_TAB || virtualKey == VK_BACKTAB || virtualKey == VK_PAGEUP))
        target = pageBeside(self, -1, true);
    else if (onTabs && (virtualKey == VK_RIGHT || virtualKey == VK_LEFT))
        target = pageBeside(self, virtualKey == VK_RIGHT ? 1 : -1, false);
    else if (onTabs && (virtualKey == VK_HOME || virtualKey == VK_END))
        target = pageBeside(self, virtualKey == VK_END ? last : -last, false);
    else
        return WinDefWindowProc(window, WM_CHAR, mp1, mp2);
    if (target != 0)
        turnTo(window, target, Turn::key);
    return boolResult(true);
}

MRESULT queryView(const Notebook& self, MPARAM mp1) {
    if (auto* view = static_cast<ControlView*>(PVOIDFROMMP(mp1))) {
        view->itemCount = static_cast<LONG>(self.pages.size());
        view->selected.clear();
        if (const LONG top = indexOf(self, self.top); top >= 0)
            view->selected.push_back(top);
    }
    return boolResult(true);
}

MRESULT notebookProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE)
        return create(window);
    Notebook* self = stateOf(window);
    if (!self)
        return WinDefWindowProc(window, msg, mp1, mp2);
    switch (msg) {
    case BKM_INSERTPAGE:
        return insertPage(window, *self, mp1, mp2);
    case BKM_SETTABTEXT:
        return setTabText(window, *self, mp1, mp2);
    case BKM_QUERYTABTEXT:
        return queryTabText(*self, mp1, mp2);
    case BKM_SETPAGEWINDOWHWND:
        return setPageWindow(window, *self, mp1, mp2);
    case BKM_QUERYPAGEWINDOWHWND:
        return queryPageWindow(*self, mp1);
    case BKM_QUERYPAGEID:
        return queryPageId(*self, mp1, mp2);
    case BKM_TURNTOPAGE:
        return boolResult(turnTo(window, LONGFROMMP(mp1), Turn::other));
    case BKM_SETNOTEBOOKCOLORS:
        return setColours(window, *self, mp1, mp2);
    case BKM_QUERYNOTEBOOKCOLORS:
        return queryColours(*self, mp2);
    case BKM_SETDIMENSIONS:
        return setDimensions(window, *self, mp1, mp2);
    case BKM_QUERYDIMENSIONS:
        return queryDimensions(*self, mp2);
    case BKM_CALCPAGERECT:
        return calcPageRect(*self, mp1, mp2);
    case BKM_QUERYPAGECOUNT:
        return MRFROMLONG(static_cast<ULONG>(self->pages.size()));
    case WM_SIZE:
        showPages(window);
        return nullptr;
    case WM_INPUTSELECT:
        return inputSelect(window, *self, mp1);
    case WM_CHAR:
        return key(window, *self, mp1, mp2);
    case WM_QUERYCONTROLVIEW:
        return queryView(*self, mp1);
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_TABONCLICK);
    default:
        return WinDefWindowProc(window, msg, mp1, mp2);
    }
}

} // namespace

void registerNotebook() {
    WinRegisterClass(0, WC_NOTEBOOK, notebookProc, 0, 0);
}

} // namespace controls
