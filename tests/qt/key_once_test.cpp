// One key press acts once: the key that closes a message box or a dialog does not reach the
// window that comes next, neither through the keyboard's repeats of it nor through its release.
#include "platform/qt/widgets.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

namespace {
const char* const Dialogs = R"(
DIALOG "Next", 100, 10, 20, 200, 100
BEGIN
  ENTRYFIELD "", 12, 50, 80, 100, 8
  DEFPUSHBUTTON "OK", DID_OK, 150, 5, 40, 14
END
)";

class KeyOnceTest : public QtDriverTest {
protected:
    void SetUp() override {
        QtDriverTest::SetUp();
        ASSERT_TRUE(useResources(Dialogs));
    }
};

// Enter as the keyboard sends it to the widget with the focus in `window`: its first press,
// a release and a press the keyboard repeats while the key is held (the two of one time, as
// the X server sends them; the test marks them repeated or, as Qt may on a busy machine, not),
// or its last release. Each stroke is later than the one before, but for a repeat's pair.
enum class Stroke {
    press,
    repeatedRelease,
    repeatedPress,
    unmarkedRelease,
    unmarkedPress,
    release
};
void sendEnter(QWidget* window, Stroke stroke) {
    static quint64 time = 1000;
    if (stroke != Stroke::repeatedPress && stroke != Stroke::unmarkedPress)
        time += 40;
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    const bool repeated = stroke == Stroke::repeatedPress || stroke == Stroke::repeatedRelease;
    const QEvent::Type type = stroke == Stroke::press || stroke == Stroke::repeatedPress ||
                                      stroke == Stroke::unmarkedPress
                                  ? QEvent::KeyPress
                                  : QEvent::KeyRelease;
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeated);
    event.setTimestamp(time);
    QApplication::sendEvent(target, &event);
}

// The strokes of Enter held on, after the press that closed what came before.
void holdEnter(QWidget* window) {
    for (Stroke stroke : {Stroke::repeatedRelease, Stroke::repeatedPress, Stroke::unmarkedRelease,
                          Stroke::unmarkedPress, Stroke::release})
        sendEnter(window, stroke);
}

QMessageBox* shownBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// The second of two boxes in a row (the help file missing, say) stays up while the Enter that
// closed the first is held and let go; a new press of Enter closes it.
TEST_F(KeyOnceTest, TheEnterThatClosesABoxDoesNotCloseTheNextOne) {
    bool secondStayed = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QMessageBox* box = shownBox();
        if (box == nullptr || !box->isVisible())
            return;
        if (box->text() == QStringLiteral("First")) {
            sendEnter(box, Stroke::press);
            return;
        }
        holdEnter(box);
        secondStayed = box->isVisible();
        watch.stop();
        sendEnter(box, Stroke::press);
    });
    watch.start();
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "First", "Help", 0, MB_OK), MBID_OK);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Second", "Help", 0, MB_OK), MBID_OK);
    EXPECT_TRUE(secondStayed);
}

// The dialog that follows a box (the start notebook after the settings error) takes none of
// the Enter that closed the box: its default button is not pressed.
TEST_F(KeyOnceTest, TheEnterThatClosesABoxDoesNotPressTheNextDialogsDefaultButton) {
    QTimer::singleShot(0, [] {
        if (QMessageBox* box = shownBox())
            sendEnter(box, Stroke::press);
    });
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Could not open", "Settings", 0, MB_OK),
              MBID_OK);
    HWND dialog = showDialog(100);
    ASSERT_NE(dialog, 0u);
    QWidget* frame = widget(dialog);
    frame->activateWindow();
    holdEnter(frame);
    deliverInput(dialog);
    EXPECT_TRUE(dialogLog.empty()) << ::testing::PrintToString(dialogLog);
    // A press of its own is the dialog's.
    sendEnter(frame, Stroke::press);
    deliverInput(dialog);
    ASSERT_EQ(dialogLog.size(), 1u);
    EXPECT_EQ(dialogLog[0].msg, WM_COMMAND);
    EXPECT_EQ(dialogLog[0].mp1, ULONG(DID_OK));
    WinDestroyWindow(dialog);
}

} // namespace
