#include "platform/qt/frame_exposure.h"

#include "platform/qt/event_wait.h"

#include <QEvent>
#include <QWindow>
#include <algorithm>

namespace {

bool awaitsExposure(const QPointer<QWidget>& frame) {
    return frame && frame->isVisible() && frame->windowHandle() != nullptr &&
           !frame->windowHandle()->isExposed();
}

// Ends the wait at the expose event that leaves no frame unexposed; the frame paints while
// that event is handled, before the wait ends.
class ExposureWatch : public QObject {
public:
    ExposureWatch(const std::vector<QPointer<QWidget>>& frames, EventWait& wait)
        : frames(frames), wait(wait) {
        for (const QPointer<QWidget>& frame : frames) {
            if (awaitsExposure(frame))
                frame->windowHandle()->installEventFilter(this);
        }
    }

    bool pending() const { return std::any_of(frames.begin(), frames.end(), awaitsExposure); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && !pending())
            wait.end();
        return false;
    }

private:
    const std::vector<QPointer<QWidget>>& frames;
    EventWait& wait;
};

} // namespace

void awaitExposure(const std::vector<QPointer<QWidget>>& frames, int limit) {
    EventWait wait;
    ExposureWatch watch(frames, wait);
    if (watch.pending())
        wait.run(limit);
}
