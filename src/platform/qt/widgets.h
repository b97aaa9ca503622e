// The widgets that mirror the windows of the model, one class per kind of window.
#pragma once

#include "platform/pm/driver.h"
#include "platform/pm/templates.h"
#include "platform/qt/mirror_widget.h"

#include <QMenuBar>
#include <QWidget>
#include <string>
#include <vector>

// Builds the widget for window inside container, which owns it; container null builds a
// top-level frame (a FrameWidget) that the caller owns. Returns nullptr for windows the
// screen shows no widget for (menus).
QWidget* createMirrorWidget(HWND window, QWidget* container);

// The widget's mirror part, or nullptr for a widget not made by createMirrorWidget.
MirrorWidget* mirrorPart(QWidget* widget);

// A top-level window: the window system's frame around an optional menu bar and the dialog
// area (client), whose size is the model's size of the window.
class FrameWidget : public QWidget, public MirrorWidget {
public:
    explicit FrameWidget(HWND window);

    QWidget* client() const { return clientArea; }
    QMenuBar* menuBar() const { return menu; }
    QWidget* container() override { return clientArea; }
    bool isBackground() const override { return true; }
    void showText(const std::string& text) override;

    // Places the dialog area at rect (screen coordinates); the menu bar goes above it.
    void placeClient(const QtRect& rect, bool sizeable);
    // Replaces the menu bar by the items (none: no menu bar).
    void setMenu(const std::vector<MenuItem>* items);
    // Blocks input to the other windows while the window's modal loop runs.
    void setModal(bool modal);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Drags over the window and its controls (frame_drop.cpp): each move asks the window with
    // DM_DRAGOVER and the indicator follows the reply; a drop on an accepted drag delivers
    // DM_DROP when the model next waits for input.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int menuHeight() const;
    void layoutParts();
    void reportPlacement();

    QWidget* clientArea;
    QMenuBar* menu = nullptr; // a child of the frame, none without a menu
    bool placing = false;
    bool reportedShown = false; // the test builds' report of the first paint was given
    // The drag over the window: its objects, the operation of the last DM_DRAGOVER and, when
    // that was accepted, the action shown to the source.
    std::vector<DragObject> dragObjects;
    USHORT dragOperation = 0;
    Qt::DropAction acceptedAction = Qt::IgnoreAction;
    bool askDragOver(QDropEvent* event);
};
