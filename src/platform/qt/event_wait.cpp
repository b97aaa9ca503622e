#include "platform/qt/event_wait.h"

#include <QTimer>

void EventWait::run(int limit) {
    if (ended)
        return;
    QTimer timeUp;
    timeUp.setSingleShot(true);
    QObject::connect(&timeUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (limit >= 0)
        timeUp.start(limit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void EventWait::end() {
    ended = true;
    // Queued, so that another thread may end the wait, and one that has not begun yet ends as
    // soon as it begins.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
}
