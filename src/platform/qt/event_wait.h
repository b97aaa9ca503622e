// A wait of the screen's thread for something that the screen itself (a window exposed) or
// another thread (a tone that has ended) tells, for at most a time. Meanwhile Qt goes on with
// everything but the person's input (painting, the window system's messages, timers); the
// person's input waits in Qt's queue for the model's next wait.
#pragma once

#include <QEventLoop>
#include <atomic>

class EventWait {
public:
    // Waits until end() is called or, with a limit of 0 or more, at most limit milliseconds.
    void run(int limit = -1);
    // Ends the wait, from any thread; called before run(), run returns at once.
    void end();

private:
    QEventLoop loop;
    std::atomic<bool> ended{false};
};
