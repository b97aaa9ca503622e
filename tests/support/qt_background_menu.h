// The menu a right click on a window's background opens, read as the person sees it, for the
// tests of its texts on the screen.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// Opens the menu as a right click at point of area (a window's background) opens it, and closes
// it again without a choice; returns the texts of its items, none when no menu opened.
inline QStringList backgroundMenuTexts(QWidget* area, QPoint point = {5, 5}) {
    QStringList texts;
    QTimer look; // runs while the menu waits for the person
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&texts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (const QAction* action : menu->actions())
            texts << action->text();
        menu->close();
    });
    look.start(0);
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, area->mapToGlobal(point));
    QApplication::sendEvent(area, &click);
    return texts;
}
