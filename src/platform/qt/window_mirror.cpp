#include "platform/qt/window_mirror.h"

#include "platform/pm/pmwin.h"
#include "platform/qt/images.h"
#include "platform/qt/presparam_values.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/window_text.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QWindow>
#include <cstring>
#include <utility>

namespace {
// The enumerator's value is the bit's position, so it has to stay below the number of bits in an
// unsigned.
constexpr unsigned bit(WindowChange change) {
    return 1u << unsigned(change);
}
constexpr unsigned AllChanges =
    bit(WindowChange::moved) | bit(WindowChange::text) | bit(WindowChange::visible) |
    bit(WindowChange::enabled) | bit(WindowChange::presParam) | bit(WindowChange::controlState) |
    bit(WindowChange::menu) | bit(WindowChange::icon) | bit(WindowChange::modalStart);

int screenHeight() {
    Driver* driver = currentDriver();
    return driver ? int(driver->screenHeight()) : 0;
}

ModelRect modelRectOf(HWND window) {
    SWP pos{};
    WinQueryWindowPos(window, &pos);
    return {pos.x, pos.y, pos.cx, pos.cy};
}
} // namespace

// Deleting a top-level widget makes Qt delete the widgets inside it, so child widgets are not
// deleted here; the check for an empty pointer passes over those already gone.
WindowMirror::~WindowMirror() {
    for (auto& [window, entry] : entries) {
        if (entry.widget && entry.widget->isWindow())
            delete entry.widget.data();
    }
}

void WindowMirror::noticed(HWND window, WindowChange change) {
    switch (change) {
    case WindowChange::destroyed:
        remove(window);
        return;
    case WindowChange::focus:
        // Focus and activation concern the whole screen, so a flag is enough; showFocus asks the
        // model which window it is.
        focusPending = true;
        return;
    case WindowChange::active:
        activePending = true;
        return;
    case WindowChange::modalEnd:
        // Start and end share one bit, because apply asks whether the modal loop is running now. A
        // loop that starts and ends between two flushes thus shows as not modal.
        pending[window] |= bit(WindowChange::modalStart);
        return;
    case WindowChange::created:
        pending[window] |= AllChanges;
        return;
    default:
        pending[window] |= bit(change);
        return;
    }
}

void WindowMirror::refresh(HWND window) {
    // What Qt may have changed by itself: texts, states, the place of a frame.
    constexpr unsigned ChangedByQt =
        bit(WindowChange::moved) | bit(WindowChange::text) | bit(WindowChange::controlState);
    // A window without an entry needs no bits: visit applies AllChanges when it creates the
    // widget.
    if (entries.count(window))
        pending[window] |= ChangedByQt;
}

QWidget* WindowMirror::widgetOf(HWND window) const {
    auto it = entries.find(window);
    return it == entries.end() ? nullptr : it->second.widget.data();
}

std::vector<QPointer<QWidget>> WindowMirror::takeShownFrames() {
    // Hands the list over and leaves it empty, so that a frame is reported once for each time it
    // was shown.
    return std::exchange(shownFrames, {});
}

void WindowMirror::remove(HWND window) {
    pending.erase(window);
    auto it = entries.find(window);
    if (it == entries.end())
        return;
    const QPointer<QWidget> widget = it->second.widget;
    entries.erase(it);
    if (shownFocus == window)
        shownFocus = 0;
    // A frame's widget has no parent of Qt's, and a control that goes while its window stays
    // must leave the screen at once: these are deleted here. The controls of a window that goes
    // go with its widget, as Qt deletes a widget's children.
    if (widget && (widget->isWindow() || WinIsWindow(0, WinQueryWindow(window, QW_PARENT))))
        delete widget.data();
}

// Finds entries whose window has left the model or whose widget Qt has deleted, for instance
// together with its parent. They are collected first because remove erases from the table being
// walked. A window that still exists gets a new widget in the same flush.
void WindowMirror::removeStale() {
    std::vector<HWND> stale;
    for (const auto& [window, entry] : entries) {
        if (!WinIsWindow(0, window) || !entry.widget)
            stale.push_back(window);
    }
    for (HWND window : stale)
        remove(window);
}

void WindowMirror::flush() {
    removeStale();
    for (HWND top : topLevelWindows())
        visit(top, nullptr, 0);
    // Done after the walk, this also drops bits of windows that have no widget, such as menus.
    pending.clear();
    showFocus();
}

// Visits a parent before its children, because its widget is their container. A window without a
// widget ends the branch, so its children are not shown either. inherited carries the parent's
// moved bit down the tree.
void WindowMirror::visit(HWND window, QWidget* container, unsigned inherited) {
    auto found = pending.find(window);
    unsigned changes = inherited | (found == pending.end() ? 0 : found->second);
    auto it = entries.find(window);
    if (it == entries.end()) {
        QWidget* widget = createMirrorWidget(window, container);
        if (widget == nullptr)
            return;
        it = entries.emplace(window, Entry{widget, mirrorPart(widget)}).first;
        changes = AllChanges;
    }
    // A copy, which stays usable while the visits to the children add entries to the table.
    const Entry entry = it->second;
    if (changes != 0)
        apply(window, entry, changes);
    // Children are placed from the parent's top, which moves when its height changes.
    const unsigned toChildren = changes & bit(WindowChange::moved);
    for (HWND child : childrenOf(window))
        visit(child, entry.mirror->container(), toChildren);
}

void WindowMirror::place(HWND window, const Entry& entry) {
    const ModelRect rect = modelRectOf(window);
    if (auto* frame = dynamic_cast<FrameWidget*>(entry.widget.data())) {
        frame->placeClient(toQtRect(rect, screenHeight()),
                           (windowStyle(window) & FS_SIZEBORDER) != 0);
        return;
    }
    const HWND parentWindow = WinQueryWindow(window, QW_PARENT);
    const ModelRect parent = modelRectOf(parentWindow);
    QtRect r = entry.mirror->placement(toQtRect(rect, int(parent.cy)));
    if (auto it = entries.find(parentWindow); it != entries.end() && it->second.mirror)
        r = it->second.mirror->placeChild(window, r);
    entry.widget->setGeometry(r.x, r.y, r.width, r.height);
}

void WindowMirror::showPresParams(HWND window, QWidget* widget) {
    ULONG rgb = 0;
    if (WinQueryPresParam(window, PP_BACKGROUNDCOLOR, 0, nullptr, sizeof rgb, &rgb,
                          QPF_NOINHERIT) == sizeof rgb) {
        QPalette colours;
        colours.setColor(QPalette::Window, qtColor(rgb));
        widget->setPalette(colours);
        widget->setAutoFillBackground(true);
    } else {
        widget->setPalette(QPalette());
    }
    // The buffer is zeroed and its last byte withheld from the query, so the name stays
    // terminated. strnlen then gives the right length whether or not the returned one counts the
    // terminator.
    char name[256] = {};
    const ULONG length = WinQueryPresParam(window, PP_FONTNAMESIZE, 0, nullptr, sizeof name - 1,
                                           name, QPF_NOINHERIT);
    std::optional<FontSpec> spec =
        length > 0 ? parseFontText(std::string(name, strnlen(name, length))) : std::nullopt;
    // A missing or unreadable font text resets the widget to the default font, which undoes an
    // earlier setting.
    widget->setFont(spec ? qtFont(*spec) : QFont());
    showTooltip(window, widget);
}

void WindowMirror::showTooltip(HWND window, QWidget* widget) {
    char text[512] = {};
    const ULONG length =
        WinQueryPresParam(window, PP_TOOLTIPTEXT, 0, nullptr, sizeof text - 1, text, QPF_NOINHERIT);
    // The model's text as it stands: converted, so that no markup in it is taken as such.
    const QString tip = displayText(std::string_view(text, strnlen(text, length)));
    // An empty text is handled apart, because its conversion would yield markup that is no longer
    // empty.
    widget->setToolTip(tip.isEmpty() ? QString() : Qt::convertFromPlainText(tip));
}

HWND WindowMirror::transientOwnerOf(HWND window) const {
    const HWND owner = topLevelOf(WinQueryWindow(window, QW_OWNER));
    if (owner != 0 && owner != window)
        return owner;
    // A dialog without an owner of its own belongs to the program's main window, if one shows.
    for (HWND top : topLevelWindows()) {
        if (top != window && (windowStyle(top) & FS_TASKLIST) && WinIsWindowVisible(top))
            return top;
    }
    return 0;
}

void WindowMirror::keepAboveOwner(HWND window, QWidget* frame) {
    // A dialog is transient for the window it belongs to: the window system keeps it above
    // that window and with it.
    if (!(windowStyle(window) & FS_TASKLIST)) {
        QWidget* owner = widgetOf(transientOwnerOf(window));
        if (owner == nullptr || owner == frame)
            return;
        frame->winId();
        owner->winId();
        frame->windowHandle()->setTransientParent(owner->windowHandle());
    }
}

// The order matters: colours, font and menu come before the placement, which has to fit the menu
// bar above the dialog area, and visibility comes last so that a frame appears complete.
void WindowMirror::apply(HWND window, const Entry& entry, unsigned changes) {
    QWidget* widget = entry.widget.data();
    auto* frame = dynamic_cast<FrameWidget*>(widget);
    // Until apply returns, the widget emits no signals, so changes made by the model do not come
    // back as input of the person.
    const QSignalBlocker block(widget);
    const ULONG style = windowStyle(window);
    if (changes & bit(WindowChange::presParam))
        showPresParams(window, widget);
    if (changes & bit(WindowChange::menu) && frame)
        frame->setMenu(menuItems(WinWindowFromID(window, FID_MENU)));
    if (changes &
        (bit(WindowChange::moved) | bit(WindowChange::menu) | bit(WindowChange::presParam)))
        place(window, entry);
    if (changes & bit(WindowChange::text))
        entry.mirror->showText(windowText(window));
    if (changes & bit(WindowChange::enabled))
        widget->setEnabled(!(style & WS_DISABLED));
    if (changes & bit(WindowChange::controlState)) {
        ControlView view;
        // The window itself fills in the view by answering the message, so the state is as of this
        // flush and not of the time the change was noticed.
        WinSendMsg(window, WM_QUERYCONTROLVIEW, MPFROMP(&view), nullptr);
        entry.mirror->showState(view);
    }
    if (changes & bit(WindowChange::icon) && frame) {
        const QPixmap icon = pointerPixmap(windowIcon(window));
        frame->setWindowIcon(icon.isNull() ? QIcon() : QIcon(icon));
    }
    if (changes & bit(WindowChange::modalStart) && frame)
        frame->setModal(isModalLoopRunning(window));
    if (changes & bit(WindowChange::visible)) {
        const bool shown = (style & WS_VISIBLE) != 0;
        // A frame that is already on the screen takes the other branch, so a repeated visible
        // change neither raises it again nor lists it in shownFrames.
        if (frame && shown && !frame->isVisible()) {
            keepAboveOwner(window, frame);
            frame->show();
            frame->raise();
            shownFrames.emplace_back(frame);
        } else {
            widget->setVisible(shown);
        }
    }
}

// Activates the window first and then sets the focus inside it. Both need visible widgets, which
// is why flush calls this after the walk.
void WindowMirror::showFocus() {
    if (activePending) {
        activePending = false;
        if (QWidget* active = widgetOf(WinQueryActiveWindow(HWND_DESKTOP));
            active && active->isVisible()) {
            active->raise();
            active->activateWindow();
        }
    }
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    // Without a reported change, a focus already shown is left alone, so that an ordinary flush
    // does not set it again.
    if (!focusPending && focus == shownFocus)
        return;
    focusPending = false;
    QWidget* widget = widgetOf(focus);
    // A disabled widget cannot take the focus: it is given again at a later flush, once the
    // model has enabled it.
    if (widget && widget->isVisible() && widget->isEnabled()) {
        // The styles draw the focus of buttons, combo boxes and lists only after a focus
        // change by the keyboard; the model's focus is the one the person works with.
        widget->window()->setAttribute(Qt::WA_KeyboardFocusChange, true);
        widget->setFocus(Qt::OtherFocusReason);
        widget->update();
        // Recorded only on success: a focus on another window that could not be given still
        // differs from shownFocus, so the next flush tries again.
        shownFocus = focus;
    }
}
