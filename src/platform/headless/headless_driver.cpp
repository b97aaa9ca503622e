/*
 * Stands in for the user and the desktop, so that dialogs run from a script in virtual time. The
 * builder methods queue steps; a modal loop calls waitForInput, which takes the front step and
 * runs its action against the dialog then waiting, or moves clock forward. Message boxes and file
 * dialogs are answered from queues of their own. Whatever was asked or shown is recorded for the
 * test to look at. A question nobody scripted ends in failWith instead of a hang, so steps and
 * answers must be queued before the code under test reaches them.
 */
#include "platform/headless/headless_driver.h"

#include "platform/pm/pmwin.h"
#include "platform/pm/window_class.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
std::string describe(HWND dialog) {
    char title[128];
    WinQueryWindowText(dialog, sizeof title, title);
    return "dialog " + std::to_string(WinQueryWindowUShort(dialog, QWS_ID)) + " \"" + title + "\"";
}

// A shown control with this id inside a window shown in the dialog (a notebook page), or 0.
HWND shownControlInside(HWND window, ULONG id) {
    // Depth first, and a hidden child is passed over with everything below it, so an id that
    // exists on several notebook pages is found on the page that is shown. The first match ends
    // the search.
    for (HWND child : childrenOf(window)) {
        if (!WinIsWindowVisible(child))
            continue;
        if (WinQueryWindowUShort(child, QWS_ID) == id)
            return child;
        if (HWND inner = shownControlInside(child, id))
            return inner;
    }
    return 0;
}

// Control id of the dialog (0: the dialog itself); else one of the page on top of a notebook.
HWND target(HWND dialog, ULONG id) {
    if (id == 0)
        return dialog;
    // A direct child wins, and its visibility is not looked at here; only the search inside pages
    // skips hidden windows.
    if (HWND control = WinWindowFromID(dialog, id))
        return control;
    return shownControlInside(dialog, id);
}

// The tooltip text a window carries (PP_TOOLTIPTEXT), "" when none.
std::string tooltipTextOf(HWND window) {
    char text[512] = "";
    // One byte is held back so that text stays terminated, and strnlen gives the same string
    // whether or not the returned length counts the terminator. QPF_NOINHERIT keeps an owner's
    // tooltip from being taken for the window's own.
    ULONG length =
        WinQueryPresParam(window, PP_TOOLTIPTEXT, 0, nullptr, sizeof text - 1, text, QPF_NOINHERIT);
    return std::string(text, strnlen(text, length));
}
} // namespace

// The default handler ends the process. With a handler that returns, or an empty one, callers of
// failWith carry on with their fallback: MBID_CANCEL, an empty file answer or
// WaitResult::abandoned.
HeadlessDriver::HeadlessDriver() {
    fail = [](const std::string& reason) {
        std::fprintf(stderr, "headless driver: %s\n", reason.c_str());
        std::abort();
    };
}

HeadlessDriver::~HeadlessDriver() {
    // Another driver may have been made current since; it must stay in place.
    if (currentDriver() == this)
        setCurrentDriver(nullptr);
}

void HeadlessDriver::failWith(const std::string& reason) {
    // Recorded first, because the handler may not return.
    failures.push_back(reason);
    if (fail)
        fail(reason);
}

ULONG HeadlessDriver::messageBox(HWND owner, const std::string& text, const std::string& caption,
                                 ULONG id, ULONG style) {
    // The box is recorded and shown to onMessageBox before the queue is looked at, so the callback
    // can still queue the answer to this very box.
    messageBoxes.push_back({owner, text, caption, id, style});
    if (onMessageBox)
        onMessageBox(messageBoxes.back());
    // A queued answer is used up by whichever box comes next, a plain OK box included: with only
    // MBID_YES queued, an OK box followed by a Yes/No box leaves the second one without an answer.
    if (!messageBoxAnswers.empty()) {
        ULONG answer = messageBoxAnswers.front();
        messageBoxAnswers.pop_front();
        return answer;
    }
    // A box with a single OK button needs no script: the user confirms it.
    if ((style & MB_BUTTONS) == MB_OK)
        return MBID_OK;
    failWith("message box \"" + text + "\" waits for the user, nothing scripted");
    return MBID_CANCEL;
}

FileDialogAnswer HeadlessDriver::fileDialog(const FileDialogRequest& request) {
    fileDialogs.push_back(request);
    // The record stays after the call has ended, so it does not hold on to the caller's custom.
    fileDialogs.back().custom = nullptr;
    if (fileAnswers.empty()) {
        failWith("file dialog \"" + request.title + "\" waits for the user, nothing scripted");
        return {};
    }
    FileDialogAnswer answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

void HeadlessDriver::beep(ULONG frequency, ULONG duration) {
    beeps.push_back({frequency, duration});
    clock += duration; // the caller waits until the tone has ended
}

void HeadlessDriver::windowChanged(HWND window, WindowChange change) {
    // Must come first: the queries below need a window that still exists, and an entry left behind
    // would outlive its window.
    if (change == WindowChange::destroyed) {
        tooltips.erase(window);
        return;
    }
    if (change == WindowChange::presParam) {
        std::string tip = tooltipTextOf(window);
        if (tip.empty())
            tooltips.erase(window);
        else
            tooltips[window] = tip;
    }
    // Only windows directly on the desktop count here; each change of their text adds an entry, so
    // titles is a history and may repeat itself.
    bool topLevel = WinQueryWindow(window, QW_PARENT) == HWND_DESKTOP;
    if (topLevel && change == WindowChange::text) {
        char title[512];
        WinQueryWindowText(window, sizeof title, title);
        titles.emplace_back(title);
    }
}

// Uses at most one step per call. The result tells the modal loop whether to handle input, look at
// its timers or give up.
WaitResult HeadlessDriver::waitForInput(HWND dialog, ULONG timeout) {
    if (steps.empty()) {
        // Time passes by itself up to the next timer, but not for ever: a timer that keeps
        // firing without ending the loop would otherwise never give the test back.
        if (timeout != WaitForever &&
            unscriptedTime + std::uint64_t(timeout) <= MaxUnscriptedTime) {
            clock += timeout;
            unscriptedTime += timeout;
            // The extra one makes even a timeout of 0 use up the allowance; otherwise a timer that
            // is always due would loop for ever. A 10 ms timer thus costs 11 here, while clock
            // moves by 10.
            ++unscriptedTime;
            return WaitResult::timedOut;
        }
        failWith("the modal loop of " + describe(dialog) + " waits for the user, nothing scripted");
        return WaitResult::abandoned;
    }
    // The allowance covers one unbroken stretch without a script, so any step starts it afresh.
    unscriptedTime = 0;
    Step& step = steps.front();
    if (!step.action) {
        // A wait is cut at the next timer so that timers fire on time within it. wait(250) with a
        // timeout of 100 takes three calls, which move clock by 100, 100 and 50; the last one
        // removes the step.
        ULONG passed = std::min(step.wait, timeout);
        clock += passed;
        step.wait -= passed;
        if (step.wait == 0)
            steps.pop_front();
        return WaitResult::timedOut;
    }
    // Taken off the queue before it runs: the action may open another dialog whose loop calls back
    // in here, and that loop must find the next step, not this one again.
    Step done = std::move(step);
    steps.pop_front();
    if (!done.action(dialog)) {
        failWith("in " + describe(dialog) + ": cannot " + done.what);
        return WaitResult::abandoned;
    }
    return WaitResult::input;
}

// Nothing happens yet. The action gets the dialog whose loop is waiting when the step's turn
// comes, so controls need not exist while the script is written. Returning false fails the step,
// with what completing the message "cannot ...".
HeadlessDriver& HeadlessDriver::add(std::string what, std::function<bool(HWND)> action) {
    steps.push_back({std::move(what), 0, std::move(action)});
    return *this;
}

HeadlessDriver& HeadlessDriver::click(ULONG id) {
    return add("click control " + std::to_string(id),
               [id](HWND d) { return inputClick(target(d, id)); });
}

HeadlessDriver& HeadlessDriver::click(ULONG container, ULONG id) {
    // The container may lie on a notebook page, but id is looked up directly in it.
    return add(
        "click control " + std::to_string(id) + " in control " + std::to_string(container),
        [container, id](HWND d) { return inputClick(WinWindowFromID(target(d, container), id)); });
}

HeadlessDriver& HeadlessDriver::type(ULONG id, std::string text) {
    return add("type into control " + std::to_string(id),
               [id, text](HWND d) { return inputText(target(d, id), text); });
}

HeadlessDriver& HeadlessDriver::paste(ULONG id, std::string text) {
    return add("paste into control " + std::to_string(id), [id, text](HWND d) {
        const HWND field = target(d, id);
        const ControlView view = viewOf(d, id);
        std::string now = textOf(d, id);
        // Both ends are held within the text, and start not beyond end, so replace cannot go out
        // of range. With "abcdef", selection 2 to 4 and "XY" pasted, the field is handed the whole
        // new text "abXYef".
        const std::size_t end = std::min<std::size_t>(std::size_t(view.selectionEnd), now.size());
        const std::size_t start = std::min<std::size_t>(std::size_t(view.selectionStart), end);
        now.replace(start, end - start, text);
        return inputTextPiece(field, now);
    });
}

HeadlessDriver& HeadlessDriver::select(ULONG id, LONG index) {
    return add("select item " + std::to_string(index) + " of control " + std::to_string(id),
               [id, index](HWND d) { return inputSelect(target(d, id), index, true); });
}

HeadlessDriver& HeadlessDriver::deselect(ULONG id, LONG index) {
    return add("deselect item " + std::to_string(index) + " of control " + std::to_string(id),
               [id, index](HWND d) { return inputSelect(target(d, id), index, false); });
}

HeadlessDriver& HeadlessDriver::enter(ULONG id, LONG index) {
    return add("enter item " + std::to_string(index) + " of control " + std::to_string(id),
               [id, index](HWND d) { return inputEnter(target(d, id), index); });
}

HeadlessDriver& HeadlessDriver::turnPage(ULONG id, LONG tab) {
    return add("turn notebook " + std::to_string(id) + " to tab " + std::to_string(tab),
               [id, tab](HWND d) { return inputSelect(target(d, id), tab, true); });
}

HeadlessDriver& HeadlessDriver::spin(ULONG id, LONG direction) {
    return add("spin control " + std::to_string(id),
               [id, direction](HWND d) { return inputSpin(target(d, id), direction); });
}

HeadlessDriver& HeadlessDriver::showList(ULONG id, bool show) {
    return add("open or close the list of control " + std::to_string(id),
               [id, show](HWND d) { return inputShowList(target(d, id), show); });
}

HeadlessDriver& HeadlessDriver::mouse(ULONG id, ULONG msg) {
    return add("use the mouse on control " + std::to_string(id), [id, msg](HWND d) {
        SWP pos;
        HWND window = target(d, id);
        // Aims at the middle of the control: one of 80 by 24 is hit at 40, 12.
        return WinQueryWindowPos(window, &pos) && inputMouse(window, msg, pos.cx / 2, pos.cy / 2);
    });
}

HeadlessDriver& HeadlessDriver::clickItem(ULONG id, LONG row, LONG column, USHORT modifiers) {
    return add("click row " + std::to_string(row) + " of control " + std::to_string(id),
               [id, row, column, modifiers](HWND d) {
                   return inputClickItem(target(d, id), row, column, modifiers);
               });
}

HeadlessDriver& HeadlessDriver::doubleClickItem(ULONG id, LONG row, LONG column) {
    return add(
        "double-click row " + std::to_string(row) + " of control " + std::to_string(id),
        [id, row, column](HWND d) { return inputDoubleClickItem(target(d, id), row, column); });
}

HeadlessDriver& HeadlessDriver::clickHeading(ULONG id, LONG column) {
    return add("click heading " + std::to_string(column) + " of control " + std::to_string(id),
               [id, column](HWND d) { return inputHeading(target(d, id), column); });
}

HeadlessDriver& HeadlessDriver::resizeColumn(ULONG id, LONG column, LONG width) {
    return add(
        "resize column " + std::to_string(column) + " of control " + std::to_string(id),
        [id, column, width](HWND d) { return inputColumnWidth(target(d, id), column, width); });
}

HeadlessDriver& HeadlessDriver::scrollRows(ULONG id, LONG topRow) {
    return add("scroll control " + std::to_string(id),
               [id, topRow](HWND d) { return inputScroll(target(d, id), topRow); });
}

HeadlessDriver& HeadlessDriver::chooseMenu(USHORT id) {
    return add("choose menu item " + std::to_string(id), [id](HWND d) { return inputMenu(d, id); });
}

HeadlessDriver& HeadlessDriver::pressKey(USHORT virtualKey, USHORT flags) {
    return add("press key " + std::to_string(virtualKey), [virtualKey, flags](HWND) {
        return inputKey(static_cast<USHORT>(flags | KC_VIRTUALKEY), 0, virtualKey);
    });
}

HeadlessDriver& HeadlessDriver::pressChar(char character, USHORT flags) {
    return add(std::string("press key '") + character + "'", [character, flags](HWND) {
        // The cast to UCHAR keeps a character above 127 from being sign-extended where char is
        // signed: -23 is passed on as 233.
        return inputKey(static_cast<USHORT>(flags | KC_CHAR), static_cast<UCHAR>(character), 0);
    });
}

HeadlessDriver& HeadlessDriver::close() {
    return add("close the window", [](HWND d) { return inputClose(d); });
}

HeadlessDriver& HeadlessDriver::moveWindow(LONG x, LONG y) {
    return add("move the window", [x, y](HWND d) {
        SWP pos;
        return WinQueryWindowPos(d, &pos) && inputMoveWindow(d, x, y, pos.cx, pos.cy);
    });
}

HeadlessDriver& HeadlessDriver::wait(ULONG milliseconds) {
    // The missing action is what marks a step as a wait. wait(0) leaves clock alone but still
    // gives the loop one timedOut.
    steps.push_back({"wait", milliseconds, nullptr});
    return *this;
}

HeadlessDriver& HeadlessDriver::drop(std::vector<std::string> paths, USHORT operation) {
    std::vector<DragObject> objects;
    // The objects are made now, while the script is written, not when the drop takes place.
    for (const std::string& path : paths)
        objects.push_back(fileDragObject(path));
    return dropObjects(std::move(objects), operation);
}

HeadlessDriver& HeadlessDriver::dropObjects(std::vector<DragObject> objects, USHORT operation) {
    return add("drop on the window", [this, objects, operation](HWND d) {
        if (!WinIsWindowVisible(d) || !WinIsWindowEnabled(d))
            return false;
        // The window is asked with DM_DRAGOVER first and gets DM_DROP only if it answers DOR_DROP.
        // A refusal is still a step that worked; the test finds it in drags. Only a hidden or
        // disabled window fails the step.
        const DragReply over = inputDrag(d, DM_DRAGOVER, operation, objects);
        drags.push_back({d, DM_DRAGOVER, operation, over});
        if (over.indicator == DOR_DROP)
            drags.push_back({d, DM_DROP, operation, inputDrag(d, DM_DROP, operation, objects)});
        return true;
    });
}

// The step cannot fail by itself. Since it has left the queue before it runs, action may queue
// further steps, which go behind those already waiting.
HeadlessDriver& HeadlessDriver::then(std::function<void(HWND)> action) {
    return add("run the test's code", [action](HWND d) {
        action(d);
        return true;
    });
}

std::string HeadlessDriver::textOf(HWND dialog, ULONG id) {
    HWND window = target(dialog, id);
    // One more for the terminator, which the resize to the returned count drops again: "OK" needs
    // 3 bytes and comes back as 2.
    std::string text(static_cast<std::size_t>(WinQueryWindowTextLength(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        WinQueryWindowText(window, static_cast<LONG>(text.size()), text.data())));
    return text;
}

ControlView HeadlessDriver::viewOf(HWND dialog, ULONG id) {
    ControlView view;
    if (HWND window = target(dialog, id))
        WinSendMsg(window, WM_QUERYCONTROLVIEW, MPFROMP(&view), nullptr);
    return view;
}

ContainerView HeadlessDriver::containerViewOf(HWND dialog, ULONG id) {
    ContainerView view;
    if (HWND window = target(dialog, id))
        WinSendMsg(window, CM_QUERYVIEW, MPFROMP(&view), nullptr);
    return view;
}

std::string HeadlessDriver::cellOf(HWND dialog, ULONG id, LONG row, LONG column) {
    ContainerCell cell{row, column, {}};
    if (HWND window = target(dialog, id))
        WinSendMsg(window, CM_QUERYCELLTEXT, MPFROMP(&cell), nullptr);
    return cell.text;
}
