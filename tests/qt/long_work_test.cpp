// Long work on the model's thread (a load, an export) asks the screen driver between its steps
// whether to go on: the screen then shows what changed in the model, Esc stops the work, and
// other input to the windows is dropped rather than run after the work.
#include "platform/qt/widgets.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>

namespace {
const char* const Dialogs = R"(
DIALOG "Work", 100, 10, 20, 200, 100
BEGIN
  PUSHBUTTON "Apply", 30, 5, 30, 40, 14
  DEFPUSHBUTTON "OK", DID_OK, 150, 5, 40, 14
END
)";

class LongWorkTest : public QtDriverTest {
protected:
    void SetUp() override {
        QtDriverTest::SetUp();
        dialog = showDialogOf(Dialogs, 100);
        ASSERT_NE(dialog, 0u);
    }
    // A question of the work, after the 50 ms within which the driver answers without looking.
    bool askAfterAWhile() {
        QThread::msleep(60);
        return driver->workGoesOn(dialog);
    }
    // Queues a key as the window system delivers it: it arrives when events are processed.
    void postKey(int key) {
        QWidget* target = widget(WinWindowFromID(dialog, 30));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    }
    HWND dialog = 0;
};

TEST_F(LongWorkTest, TheScreenShowsTheModelWhileTheWorkGoesOn) {
    WinSetWindowText(dialog, "Scanning /music/Album 1");
    EXPECT_TRUE(askAfterAWhile());
    EXPECT_EQ(widget(dialog)->windowTitle().toStdString(), "Scanning /music/Album 1");
}

TEST_F(LongWorkTest, EscStopsTheWork) {
    EXPECT_TRUE(askAfterAWhile());
    postKey(Qt::Key_Escape);
    EXPECT_FALSE(askAfterAWhile());
    // The next work starts afresh.
    EXPECT_TRUE(askAfterAWhile());
    deliverInput(dialog);
    EXPECT_TRUE(dialogLog.empty()); // Esc did not also cancel the dialog
}

TEST_F(LongWorkTest, OtherInputDuringTheWorkIsDropped) {
    auto* apply = control<QPushButton>(dialog, 30);
    QPoint centre = apply->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(apply, new QMouseEvent(type, centre, apply->mapToGlobal(centre),
                                                           Qt::LeftButton, Qt::LeftButton,
                                                           Qt::NoModifier));
    postKey(Qt::Key_Return);
    EXPECT_TRUE(askAfterAWhile());
    deliverInput(dialog);
    EXPECT_TRUE(dialogLog.empty());
}

} // namespace
