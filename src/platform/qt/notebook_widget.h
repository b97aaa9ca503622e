// The notebook control on the screen: a tab widget whose pages are the page windows.
//
// The tabs come from the model's pages (texts, the page on top, the major tab's size); the
// page windows are the notebook's children in the model, which places, shows and hides them
// in its page area, so the page the person sees is exactly the model's. The widget draws the
// tab widget's frame around that area in the page colour, and reports a tab the person
// chooses (click, wheel) as the model's tab choice; every key goes to the model, which turns
// pages with Ctrl+Tab, Ctrl+PgDn and their kind.
#pragma once

#include "platform/qt/mirror_widget.h"

#include <QColor>
#include <QRect>
#include <QTabBar>
#include <QWidget>

// The tab bar: tabs at least the model's tab width and exactly its tab height.
class NotebookTabs : public QTabBar {
public:
    explicit NotebookTabs(QWidget* parent);
    void setTabSize(int minimumWidth, int height);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    int minimumWidth = 0;
    int tabHeight = 0;
};

class NotebookWidget : public QWidget, public MirrorWidget {
public:
    NotebookWidget(HWND window, QWidget* parent);
    QWidget* container() override { return this; }
    void showState(const ControlView& view) override;

    QTabBar* tabBar() const { return tabs; }
    // The page area in the widget's coordinates, as the model has it.
    QRect pageArea() const { return area; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showTabs();
    void showPageArea();
    void tabChosen(int index);

    NotebookTabs* tabs;
    QRect area;
    QColor pageColour; // invalid: the style's colour for pages
    bool updating = false;
};
