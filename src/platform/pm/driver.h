// The one interface between the window model and the person. The headless driver (tests) and
// the Qt driver (the screen) implement it. The model tells the driver about every change with
// a notice; the driver calls the input functions below for what the person does, always from
// within waitForInput (or from its own event processing while a modal loop runs).
#pragma once

#include "platform/os2types.h"

#include <string>
#include <vector>

class Sound;
struct DialogTemplate;
struct HelpRequest; // platform/pm/help/help_request.h
struct MenuItem;

// What changed in a window. A notice is sent after the model has changed; the driver reads
// the new state through the window functions (WinQueryWindowPos, WinQueryWindowText,
// WinIsWindowVisible, WinQueryPresParam, WM_QUERYCONTROLVIEW ...).
enum class WindowChange {
    created,      // a new window (its parent was told before it); told before WM_CREATE, so
                  // its class, id, text, style and position are set but its class state may
                  // not exist yet: read that at its controlState notice or when a loop waits
    destroyed,    // the window is about to be freed; its handle still answers queries
    moved,        // position or size
    text,         // window text (for a dialog: its title)
    visible,      // WinShowWindow
    enabled,      // WinEnableWindow
    presParam,    // a presentation parameter was set or removed
    controlState, // the class state (check state, items, selection, value, style bits)
    menu,         // the frame's menu (FID_MENU) or one of its items changed
    icon,         // WM_SETICON
    focus,        // the window got the focus
    active,       // the window became the active top-level window
    modalStart,   // a modal loop on this dialog begins (WinProcessDlg)
    modalEnd,     // that loop ended (WinDismissDlg)
};

// The dialog font: templates are in dialog units, a quarter of the average character width
// and an eighth of the character height.
struct FontMetrics {
    LONG averageCharWidth;
    LONG charHeight;
};

// What the screen adds around the dialog area of a top-level frame, in pixels: its borders,
// its title bar and, for a frame with a menu, its menu bar.
struct FrameMargins {
    LONG left = 0, right = 0, bottom = 0, top = 0;
};

struct FileDialogRequest {
    HWND owner = 0;
    bool saveAs = false;   // FDS_SAVEAS_DIALOG, else open
    bool multiple = false; // FDS_MULTIPLESEL
    std::string title;
    std::string okButton;
    std::string initialFile;                // szFullFile on entry
    std::vector<std::string> types;         // the type list
    const DialogTemplate* custom = nullptr; // FDS_CUSTOM: the dialog texts
};
struct FileDialogAnswer {
    bool ok = false;                // false: cancelled
    std::vector<std::string> files; // full paths chosen (one unless multiple)
};

enum class WaitResult {
    input,     // the person did something (it has been delivered)
    timedOut,  // the timeout passed (a timer is due)
    abandoned, // no input will come: the modal loop ends with DID_ERROR
};

constexpr ULONG WaitForever = 0xFFFFFFFF;

class Driver {
public:
    virtual ~Driver() = default;

    // A change of the model (see WindowChange). The default ignores it.
    virtual void windowChanged(HWND /*window*/, WindowChange /*change*/) {}
    // The pointer shown over the program's windows changed (WinSetPointer).
    virtual void pointerChanged(HPOINTER /*pointer*/) {}

    // Shows a modal message box and returns the button chosen (MBID_*).
    virtual ULONG messageBox(HWND owner, const std::string& text, const std::string& caption,
                             ULONG id, ULONG style) = 0;
    // Shows the standard file dialog. The default: cancelled.
    virtual FileDialogAnswer fileDialog(const FileDialogRequest& request);
    // What DosBeep and WinAlarm sound through while this driver is installed. The default:
    // none, so nothing sounds.
    virtual Sound* sound();
    // Shows the help viewer of a help instance as asked (one viewer per instance, raised when
    // asked again; it does not wait). The default: nothing.
    virtual void showHelp(const HelpRequest& /*request*/) {}
    // The help instance is being destroyed: its viewer closes. The default: nothing.
    virtual void helpInstanceDestroyed(HWND /*instance*/) {}

    // Waits while the modal loop of `dialog` runs, for at most `timeout` milliseconds
    // (WaitForever: no timer pending), and delivers the person's actions through the input
    // functions. The model processes posted messages and due timers before it calls this.
    // The default: abandoned (a driver without a person).
    virtual WaitResult waitForInput(HWND dialog, ULONG timeout);
    // Milliseconds on the driver's clock (timers run on it). The default: a steady clock.
    virtual ULONG currentTime();

    // Screen size in pixels (SV_CXSCREEN, SV_CYSCREEN) and the dialog font. The defaults:
    // 1920 x 1080, characters 8 x 16 pixels.
    virtual LONG screenWidth();
    virtual LONG screenHeight();
    virtual FontMetrics dialogFont();
    // The metrics of a font text of PP_FONTNAMESIZE ("16.Helv"), measured as the dialog font
    // is. The default: the dialog font taken as 10 points, scaled to the text's size.
    virtual FontMetrics fontMetrics(const std::string& font);
    // The margins of a top-level frame as the screen shows it. The default: borders of
    // SV_CXBORDER/SV_CYBORDER, a title bar of SV_CYTITLEBAR and, when the frame has a menu
    // (FID_MENU), a menu bar of SV_CYMENU.
    virtual FrameMargins frameMargins(HWND frame);
    // Long work on the model's thread, on behalf of window (a load, an export), asks between
    // its steps and while it waits for its readers: the driver shows what changed in the
    // model meanwhile, and the answer says whether the work is to go on (false: the person
    // pressed Esc to stop it). Other input waits for the work's end. The default: true.
    virtual bool workGoesOn(HWND window);
};

// The driver in use; none until one is installed. The caller keeps ownership. Installing a
// driver installs its sound as well (setCurrentSound), and removing it removes that.
Driver* currentDriver();
void setCurrentDriver(Driver* driver);

// Driver::workGoesOn of the driver in use; true without one.
bool longWorkGoesOn(HWND window);

// The person's actions, as drivers deliver them. Each returns false (and does nothing) when
// the window cannot take the action: a bad handle, a hidden or disabled window (or one whose
// dialog is), a missing or disabled menu item.
//
// A click on a button: it gets the focus (unless it is BS_NOPOINTERFOCUS), then BM_CLICK, as
// a real click (push buttons send WM_COMMAND).
bool inputClick(HWND button);
// A mouse button on a window (WM_BUTTON1DOWN/UP, WM_BUTTON2DOWN/UP) at x, y in its pixels.
bool inputMouse(HWND window, ULONG msg, LONG x, LONG y);
// Typing into an entry field, a combo box's field or a spin button: the text replaces the
// old one (WM_INPUTTEXT). What differs from the old text counts as typed character by
// character: a field refuses (with a beep) each character past its limit or outside its code
// page and takes the others, and notifies its owner of the change.
bool inputText(HWND control, const std::string& text);
// The same for a change that comes as one piece (a paste, an input method's commit): the
// field takes what was put in whole, or refuses it whole with a beep and keeps its text.
bool inputTextPiece(HWND control, const std::string& text);
// Choosing (or, in a multiple-selection list, unchoosing) an item (WM_INPUTSELECT).
bool inputSelect(HWND list, LONG index, bool select = true);
// Double click or Enter on an item (WM_INPUTENTER).
bool inputEnter(HWND list, LONG index);
// The arrows of a spin button (direction +1 or -1).
bool inputSpin(HWND spin, LONG direction);
// Opening or closing the list of a combo box.
bool inputShowList(HWND combo, bool show);
// A container (container.h), by row and column of what it shows. A click on a cell (row -1:
// below the rows; column -1: the cursor's column stays) with the modifiers held (KC_SHIFT,
// KC_CTRL) gives the container the focus first; so does a double click. A click on a column's
// heading; a column's new width as the person dragged it; the row shown at the top after the person
// scrolled.
bool inputClickItem(HWND container, LONG row, LONG column, USHORT modifiers = 0);
bool inputDoubleClickItem(HWND container, LONG row, LONG column);
bool inputHeading(HWND container, LONG column);
bool inputColumnWidth(HWND container, LONG column, LONG width);
bool inputScroll(HWND container, LONG topRow);
// A key (KC_* flags, the character, the VK_* key): the accelerator table of the active
// frame first (WM_COMMAND, CMDSRC_ACCELERATOR), else WM_CHAR to the focus window, which
// passes what it does not use to its owner and so to the dialog manager.
bool inputKey(USHORT flags, USHORT character, USHORT virtualKey);
// Choosing item `id` of the frame's menu: WM_COMMAND (CMDSRC_MENU) to the frame.
bool inputMenu(HWND frame, USHORT id);
// The close button of the title bar (or Alt+F4): WM_CLOSE to the frame.
bool inputClose(HWND frame);
// The person moved or resized a frame (pixels, bottom-left origin).
bool inputMoveWindow(HWND frame, LONG x, LONG y, LONG cx, LONG cy);
// The person clicked into a control: it gets the focus.
bool inputFocus(HWND control);

// One object the person drags, as the driver describes it (the drag information of drag.h
// is built from these).
struct DragObject {
    std::string mechanism; // rendering mechanism: DRM_OS2FILE for files and directories
    std::string format;    // rendering format, "DRF_UNKNOWN" when none is named
    std::string container; // files: the directory with its trailing "/"
    std::string source;    // files: the name in it; other objects: their data (a URL, a text)
};
// The file object of an absolute path: the trailing "/" of a directory is dropped, then
// the container is everything up to and including the last "/" and the source the rest
// ("/" itself gives container "/" and an empty source).
DragObject fileDragObject(const std::string& path);

// A drop target's reply to a drag message, with what it did with the drag information.
struct DragReply {
    USHORT indicator = 0;  // DOR_DROP, DOR_NODROPOP, DOR_NEVERDROP; 0 when nothing answered
    USHORT operation = 0;  // the operation word of the reply
    bool accessed = false; // the target gained access to the drag information
    bool released = true;  // it held no access any more when it replied
    bool operator==(const DragReply&) const = default;
};
// Delivers DM_DRAGOVER or DM_DROP to window with a drag information block of the operation
// (DO_*) and the objects, which lives for the call, and returns the reply. A window that cannot
// take input (see above), or another message, gets nothing: indicator and operation are 0.
DragReply inputDrag(HWND window, ULONG message, USHORT operation,
                    const std::vector<DragObject>& objects);

// Reading the model (drivers, tests).
// The items of a menu window (FID_MENU), or nullptr.
const std::vector<MenuItem>* menuItems(HWND menu);
// The frame's icon (WM_SETICON), 0 when none.
HPOINTER windowIcon(HWND frame);
// Whether the dialog's modal loop is running.
bool isModalLoopRunning(HWND dialog);
// The top-level windows (children of the desktop) in creation order.
std::vector<HWND> topLevelWindows();
// The image of a loaded pointer or icon (WinLoadPointer), or false for a system pointer or
// a bad handle. struct RgbaImage is in templates.h.
struct RgbaImage;
bool pointerImageOf(HPOINTER pointer, RgbaImage& image);
