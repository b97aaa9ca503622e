// Deterministic driver for tests and benchmarks: fixed screen (1920 x 1080) and dialog font
// (8 x 16 pixels: a dialog unit is 2 x 2 pixels), a virtual clock, and a scripted user.
//
// A test scripts what the user does whenever a modal loop waits, in order (each step acts on
// the dialog whose loop is waiting, controls named by id):
//     driver.type(12, "Title").click(26);            // then the loop goes on
//     driver.answerNextMessageBox(MBID_OK);          // message boxes and file dialogs answer
//     driver.pickFiles({"/music/a.mp3"});            //   from their own queues
// and reads back what the user saw: messageBoxes, beeps, titles, fileDialogs, helpRequests,
// the pointer (WinQueryPointer), tooltips and every control through the window functions.
//
// A loop that waits with nothing scripted fails the test at once: when a timer is pending,
// time passes by itself up to it (the user just waits, for at most an hour of virtual time);
// otherwise, or when a step cannot be done (a missing, hidden or disabled control, a disabled
// menu item), `fail` is called and the loop ends with DID_ERROR. The default `fail` prints the
// reason and aborts the program, so nothing ever hangs; a test may set it to ADD_FAILURE.
#pragma once

#include "platform/dos/sound.h"
#include "platform/pm/driver.h"
#include "platform/pm/help/help_request.h"
#include "platform/pm/window_class.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct ShownMessageBox {
    HWND owner;
    std::string text;
    std::string caption;
    ULONG id;
    ULONG style;
};

struct DragRecord {
    HWND window;
    ULONG message; // DM_DRAGOVER or DM_DROP
    USHORT operation;
    DragReply reply;
};

struct Beep {
    ULONG frequency;
    ULONG duration;
    bool operator==(const Beep&) const = default;
};

class HeadlessDriver : public Driver, public Sound {
public:
    HeadlessDriver();
    ~HeadlessDriver() override;

    // What the user saw, oldest first.
    std::vector<ShownMessageBox> messageBoxes;
    std::vector<Beep> beeps;
    std::vector<std::string> titles;            // each text given to a top-level window
    std::vector<FileDialogRequest> fileDialogs; // custom is null after the call
    std::vector<HPOINTER> pointers;             // each pointer set (WinSetPointer)
    std::vector<std::string> failures;          // every failed or unscripted wait
    std::vector<HelpRequest> helpRequests;      // each time a help viewer was asked for
    std::vector<HWND> helpViewersClosed;        // help instances whose viewer went
    std::map<HWND, std::string> tooltips;       // what each window shows under the pointer

    // Called as each message box is shown, before it is answered: what the screen then shows.
    std::function<void(const ShownMessageBox&)> onMessageBox;
    // Called each time long work asks whether to go on (workGoesOn), with what it works for:
    // what the person does meanwhile (false: Esc). Without it the work goes on.
    std::function<bool(HWND window)> onLongWork;
    int longWorkQuestions = 0; // how often long work asked
    // Called when the script cannot go on; see above.
    std::function<void(const std::string&)> fail;
    // Every drag message a scripted drop delivered (DM_DRAGOVER, then DM_DROP when accepted).
    std::vector<DragRecord> drags;

    // Answers, each used once, in order.
    void answerNextMessageBox(ULONG button) { messageBoxAnswers.push_back(button); }
    void pickFiles(std::vector<std::string> files) { fileAnswers.push_back({true, files}); }
    void cancelFileDialog() { fileAnswers.push_back({false, {}}); }

    // Steps of the user, for waiting modal loops. Control id 0 means the dialog itself; an id
    // that is not the dialog's own control names one of the page shown in its notebook.
    HeadlessDriver& click(ULONG id);                   // BM_CLICK, as a real click
    HeadlessDriver& click(ULONG container, ULONG id);  // a button inside control `container`
    HeadlessDriver& type(ULONG id, std::string text);  // replaces the field's text
    HeadlessDriver& paste(ULONG id, std::string text); // in place of the field's selection
    HeadlessDriver& select(ULONG id, LONG index);      // choose a list item
    HeadlessDriver& deselect(ULONG id, LONG index);    // multiple selection only
    HeadlessDriver& enter(ULONG id, LONG index);       // double click on a list item
    HeadlessDriver& turnPage(ULONG id, LONG tab);      // click tab `tab` (0 ..) of a notebook
    HeadlessDriver& spin(ULONG id, LONG direction);    // +1 up arrow, -1 down arrow
    HeadlessDriver& showList(ULONG id, bool show);     // open/close a combo box list
    HeadlessDriver& mouse(ULONG id, ULONG msg);        // WM_BUTTON1DOWN ... at the centre
    // A container's rows and columns (container.h): a click on a cell with KC_SHIFT / KC_CTRL
    // held (row -1: below the rows), a double click, a click on a heading, a column dragged
    // to a width, the view scrolled to a top row.
    HeadlessDriver& clickItem(ULONG id, LONG row, LONG column = 0, USHORT modifiers = 0);
    HeadlessDriver& doubleClickItem(ULONG id, LONG row, LONG column);
    HeadlessDriver& clickHeading(ULONG id, LONG column);
    HeadlessDriver& resizeColumn(ULONG id, LONG column, LONG width);
    HeadlessDriver& scrollRows(ULONG id, LONG topRow);
    HeadlessDriver& chooseMenu(USHORT id);                         // a menu item of the dialog
    HeadlessDriver& pressKey(USHORT virtualKey, USHORT flags = 0); // VK_*, KC_* modifiers
    HeadlessDriver& pressChar(char character, USHORT flags = 0);   // a character key
    HeadlessDriver& close();                                       // title bar close button
    HeadlessDriver& moveWindow(LONG x, LONG y);                    // drag the title bar there
    HeadlessDriver& wait(ULONG milliseconds);                      // let time pass
    // Drags objects over the dialog with an operation (DO_*) and drops them when DM_DRAGOVER
    // answers DOR_DROP; else the person lets go elsewhere. Either way the replies are in drags.
    HeadlessDriver& drop(std::vector<std::string> paths, USHORT operation); // files, directories
    HeadlessDriver& dropObjects(std::vector<DragObject> objects, USHORT operation);
    HeadlessDriver& then(std::function<void(HWND dialog)> action); // run code while waiting

    // What a control of a dialog shows (id 0: the dialog itself, ids as for the steps): its
    // text and the state of its class (WM_QUERYCONTROLVIEW). A missing control gives "" and an
    // empty view.
    static std::string textOf(HWND dialog, ULONG id);
    static ControlView viewOf(HWND dialog, ULONG id);
    // What a container shows (CM_QUERYVIEW, CM_QUERYCELLTEXT); empty for a missing control.
    static ContainerView containerViewOf(HWND dialog, ULONG id);
    static std::string cellOf(HWND dialog, ULONG id, LONG row, LONG column);

    // Steps not yet used.
    std::size_t pendingSteps() const { return steps.size(); }

    ULONG messageBox(HWND owner, const std::string& text, const std::string& caption, ULONG id,
                     ULONG style) override;
    FileDialogAnswer fileDialog(const FileDialogRequest& request) override;
    void beep(ULONG frequency, ULONG duration) override; // recorded; the clock moves on
    Sound* sound() override { return this; }
    WaitResult waitForInput(HWND dialog, ULONG timeout) override;
    ULONG currentTime() override { return clock; }
    LONG screenWidth() override { return 1920; }
    LONG screenHeight() override { return 1080; }
    FontMetrics dialogFont() override { return {8, 16}; }
    void windowChanged(HWND window, WindowChange change) override;
    void pointerChanged(HPOINTER pointer) override { pointers.push_back(pointer); }
    void showHelp(const HelpRequest& request) override { helpRequests.push_back(request); }
    void helpInstanceDestroyed(HWND instance) override { helpViewersClosed.push_back(instance); }
    bool workGoesOn(HWND window) override {
        ++longWorkQuestions;
        return !onLongWork || onLongWork(window);
    }

private:
    struct Step {
        std::string what; // for failure messages
        ULONG wait = 0;   // a wait step when the action is empty
        std::function<bool(HWND dialog)> action;
    };
    HeadlessDriver& add(std::string what, std::function<bool(HWND)> action);
    void failWith(const std::string& reason);

    std::deque<Step> steps;
    std::deque<ULONG> messageBoxAnswers;
    std::deque<FileDialogAnswer> fileAnswers;
    ULONG clock = 0;
    // Virtual time (plus one per wake-up) that passed with nothing scripted; past the limit,
    // a waiting loop fails.
    std::uint64_t unscriptedTime = 0;
    static constexpr std::uint64_t MaxUnscriptedTime = 3'600'000;
};
