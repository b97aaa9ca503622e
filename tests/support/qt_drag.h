// A drag of URLs over a widget, sent as Qt's drag manager sends it (enter, move, drop), for
// the tests of drops on the screen.
#pragma once

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

// What the widget answered to the move and to the drop.
struct SentDrag {
    bool moveAccepted = false;
    Qt::DropAction moveAction = Qt::IgnoreAction;
    bool dropAccepted = false;
};

constexpr Qt::DropActions EveryDropAction = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// data carrying these URLs.
inline void setUrlTexts(QMimeData& data, const QStringList& urls) {
    QList<QUrl> list;
    for (const QString& url : urls)
        list.append(QUrl(url));
    data.setUrls(list);
}

// Enters at point, moves over and drops data on at with the keys held.
inline SentDrag sendDrag(QWidget* at, const QMimeData& data, Qt::KeyboardModifiers keys,
                         Qt::DropActions offered = EveryDropAction, QPoint point = {5, 5}) {
    QDragEnterEvent enter(point, offered, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(at, &enter);
    QDragMoveEvent move(point, offered, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(at, &move);
    QDropEvent drop(point, offered, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(at, &drop);
    return {move.isAccepted(), move.dropAction(), drop.isAccepted()};
}
