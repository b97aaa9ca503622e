// A frame as a drop target: the drag over any part of the window goes to the window itself
// (the input filter passes drags on its controls up to the frame).
#include "platform/pm/drag.h"
#include "platform/qt/drag_data.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/widgets.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

// Asks the window whether it takes the drag as it is now; true when it does.
bool FrameWidget::askDragOver(QDropEvent* event) {
    dragOperation = dragOperationOf(event->modifiers());
    const DragReply reply = inputDrag(handle, DM_DRAGOVER, dragOperation, dragObjects);
    acceptedAction = reply.indicator == DOR_DROP
                         ? dropActionFor(reply.operation, dragOperation, event->possibleActions())
                         : Qt::IgnoreAction;
    event->setDropAction(acceptedAction);
    return acceptedAction != Qt::IgnoreAction;
}

// The data stays the same while the drag lasts, so it is read once. The enter is always
// taken, so that the move that Qt sends right after it, and every later one (each with the
// keys then held), comes here and decides what the person sees.
void FrameWidget::dragEnterEvent(QDragEnterEvent* event) {
    dragObjects = dragObjectsOf(*event->mimeData());
    acceptedAction = Qt::IgnoreAction;
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

void FrameWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (askDragOver(event))
        event->accept();
    else
        event->ignore();
}

void FrameWidget::dragLeaveEvent(QDragLeaveEvent* event) {
    acceptedAction = Qt::IgnoreAction;
    dragObjects.clear();
    event->accept();
}

void FrameWidget::dropEvent(QDropEvent* event) {
    if (acceptedAction == Qt::IgnoreAction) {
        event->ignore();
        dragObjects.clear();
        return;
    }
    event->setDropAction(acceptedAction);
    event->accept();
    acceptedAction = Qt::IgnoreAction;
    const HWND frame = handle;
    postInput(frame, [frame, operation = dragOperation, objects = std::move(dragObjects)] {
        inputDrag(frame, DM_DROP, operation, objects);
    });
    dragObjects.clear();
}
