#include "platform/qt/qt_driver.h"

#include "platform/dos/tone.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/display_check.h"
#include "platform/qt/event_wait.h"
#include "platform/qt/frame_exposure.h"
#include "platform/qt/frame_margins.h"
#include "platform/qt/help_viewers.h"
#include "platform/qt/input_filter.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/message_box_layout.h"
#include "platform/qt/presparam_values.h"
#include "platform/qt/qt_driver_class.h"
#include "platform/qt/termination.h"
#include "platform/qt/window_text.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace {
std::unique_ptr<QApplication> application;
std::unique_ptr<QtDriver> driver;

// The name the program was started by, for the reasons given to the person.
std::string programName(int argc, char** argv) {
    std::string path = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

QtDriver* runningQtDriver() {
    return driver.get();
}

bool startQtDriver(int& argc, char** argv, std::string& error) {
    if (driver) {
        error.clear();
        return true;
    }
    if (!displayReachable(programName(argc, argv), error))
        return false;
    if (QApplication::instance() == nullptr)
        application = std::make_unique<QApplication>(argc, argv);
    if (QGuiApplication::primaryScreen() == nullptr) {
        error = "the display has no screen";
        application.reset();
        return false;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    driver = std::make_unique<QtDriver>();
    setCurrentDriver(driver.get());
    error.clear();
    return true;
}

void stopQtDriver() {
    if (!driver)
        return;
    if (currentDriver() == driver.get())
        setCurrentDriver(nullptr);
    driver.reset();
    application.reset();
}

void postInput(HWND window, std::function<void()> action) {
    if (driver)
        driver->post(window, std::move(action));
}

QtDriver::QtDriver()
    : inputFilter(installInputFilter()), helpViewers(std::make_unique<HelpViewers>()) {
    clock.start();
    // The desktop session ends (logout): no more input will come.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, inputFilter.get(),
                     [this](QSessionManager&) { endSession(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, inputFilter.get(),
                     [this] { endSession(); });
    stopSignals = watchStopSignals([this] { endSession(); });
}

QtDriver::~QtDriver() {
    if (waitPointer)
        QApplication::restoreOverrideCursor();
}

void QtDriver::windowChanged(HWND window, WindowChange change) {
    mirror.noticed(window, change);
    // During long work the program waits for nothing, so a progress text in a title would never
    // be shown: show title changes now, at most every 50 ms so that the work is not slowed.
    constexpr qint64 ProgressInterval = 50;
    if (waitPointer && change == WindowChange::text &&
        WinQueryWindow(window, QW_PARENT) == HWND_DESKTOP &&
        (lastProgressPaint < 0 || clock.elapsed() - lastProgressPaint >= ProgressInterval)) {
        lastProgressPaint = clock.elapsed();
        showNow();
    }
}

void QtDriver::pointerChanged(HPOINTER pointer) {
    const bool wait = pointer == WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE);
    if (wait == waitPointer)
        return;
    waitPointer = wait;
    if (wait) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The program works before it waits again: show the pointer and the windows now,
        // also a window that has only just been shown (a load at start).
        constexpr int LongestExposureWait = 100;
        showNow();
        awaitExposure(mirror.takeShownFrames(), LongestExposureWait);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

ULONG QtDriver::messageBox(HWND owner, const std::string& text, const std::string& caption, ULONG,
                           ULONG style) {
    if (sessionEnded) // nobody is there to answer: as if Esc was pressed
        return messageBoxLayout(style).escapeButton;
    mirror.flush();
    return showMessageBox(widgetOf(topLevelOf(owner)), text, caption, style);
}

FileDialogAnswer QtDriver::fileDialog(const FileDialogRequest& request) {
    if (sessionEnded)
        return {};
    mirror.flush();
    return showFileDialog(widgetOf(topLevelOf(request.owner)), request);
}

void QtDriver::beep(ULONG frequency, ULONG duration) {
    // The tone plays on a thread of its own, so that the windows stay painted while it sounds;
    // DosBeep returns when it has ended.
    bool played = false;
    EventWait tone;
    std::thread player;
    try {
        player = std::thread([&] {
            played = playTone(frequency, duration);
            tone.end();
        });
    } catch (const std::system_error&) { // no thread to be had: the bell rings instead
        tone.end();
    }
    tone.run();
    if (player.joinable())
        player.join();
    if (played)
        return;
    QApplication::beep();
    EventWait bell;
    bell.run(int(std::min<ULONG>(duration, 0x7FFFFFFF)));
}

namespace {
// Whether the window system gets what Qt gives it (a title, the pointer, a paint) at once: Qt
// sends each request to an X server as it is made, to a Wayland compositor only while Qt's loop
// runs.
bool requestsGoOutAsGiven() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
} // namespace

void QtDriver::showNow() {
    mirror.flush();
    // The widgets paint what is due at once. Nothing else of Qt runs while the model is in the
    // middle of its work, but where the requests would wait for Qt's loop: one pass of it there,
    // without the person's input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (!requestsGoOutAsGiven())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {
// A wait that is about to sleep looks at the actions and the session first.
void wakeTheWait() {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}
} // namespace

void QtDriver::post(HWND window, std::function<void()> action) {
    actions.push_back({window, std::move(action)});
    wakeTheWait();
}

void QtDriver::endSession() {
    sessionEnded = true;
    // Message boxes and file dialogs run loops of their own: they are answered with Esc.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    }
    wakeTheWait();
}

void QtDriver::runActions() {
    while (!actions.empty() && !sessionEnded) {
        Action action = std::move(actions.front());
        actions.pop_front();
        action.run();
        mirror.refresh(action.window);
        mirror.flush();
    }
}

WaitResult QtDriver::waitForInput(HWND dialog, ULONG timeout) {
    mirror.flush();
    mirror.takeShownFrames(); // the wait shows them
    helpViewers->followModal(widgetOf(dialog));
    // The model's modal loop is the program's only loop: each wait runs Qt's events, one pass
    // after another, until the person acts, the session ends or the model's next timer is due.
    bool due = false;
    QTimer nextTimer;
    nextTimer.setSingleShot(true);
    QObject::connect(&nextTimer, &QTimer::timeout, &nextTimer, [&due] { due = true; });
    if (timeout != WaitForever)
        nextTimer.start(int(std::min<ULONG>(timeout, 0x7FFFFFFF)));
    while (actions.empty() && !sessionEnded && !due)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Objects let go outside Qt's handlers (by the model's work, say) are freed here, as a loop
    // of Qt's own would free them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (sessionEnded)
        return WaitResult::abandoned;
    if (actions.empty())
        return WaitResult::timedOut;
    runActions();
    return WaitResult::input;
}

ULONG QtDriver::currentTime() {
    return ULONG(clock.elapsed());
}

FrameMargins QtDriver::frameMargins(HWND frame) {
    return screenFrameMargins(frame, dynamic_cast<const FrameWidget*>(widgetOf(frame)));
}

LONG QtDriver::screenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : Driver::screenWidth();
}

LONG QtDriver::screenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : Driver::screenHeight();
}

namespace {
// The average over the letters, as dialog units have always been measured: the font's own
// average width underrates running text, which then does not fit its control.
FontMetrics dialogMetricsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const LONG average = std::max<LONG>(1, (letters + 26) / 52);
    return {average, std::max<LONG>(1, metrics.height())};
}
} // namespace

FontMetrics QtDriver::dialogFont() {
    return dialogMetricsOf(QApplication::font());
}

FontMetrics QtDriver::fontMetrics(const std::string& font) {
    const std::optional<FontSpec> spec = parseFontText(font);
    return spec ? dialogMetricsOf(qtFont(*spec)) : dialogFont();
}
