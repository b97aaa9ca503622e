// While long work runs on the model's thread (a load, an export), the screen keeps up with the
// model and the person may stop the work with Esc; other input to the program's windows is
// dropped meanwhile (a click would otherwise land in a window whose state the work changes).
#include "platform/qt/qt_driver_class.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {

// Installed on the application while events are processed during the work: takes Esc as the
// wish to stop and swallows the rest of the person's input.
class BusyInput : public QObject {
public:
    BusyInput() { qApp->installEventFilter(this); }
    ~BusyInput() override { qApp->removeEventFilter(this); }
    bool escapePressed = false;

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                escapePressed = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

bool QtDriver::workGoesOn(HWND) {
    // At most every 50 ms, so that the work is not slowed by the screen.
    constexpr qint64 Interval = 50;
    if (sessionEnded)
        return false; // nobody is there: the work gives way to the end of the program
    if (lastWorkLook >= 0 && clock.elapsed() - lastWorkLook < Interval)
        return true;
    lastWorkLook = clock.elapsed();
    mirror.flush();
    BusyInput busy;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !busy.escapePressed && !sessionEnded;
}
