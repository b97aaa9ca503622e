// The container control on the screen: a table view over a model that asks the container for
// the cells of the rows Qt paints and for nothing else, so that a container of 100,000 records
// costs what one page of it costs.
//
// The container decides everything the person changes: clicks on rows and headings, double
// clicks, the keys (which the input filter hands to the model whole), a column dragged wider,
// scrolling are reported to it, and the view shows the rows, the selection, the cursor, the
// widths and the sort indicator as the container has them. Editing in place is the
// container's entry field, which the view places over the edited cell.
#pragma once

#include "platform/qt/mirror_widget.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

// The table model: the container's rows and shown columns, each cell read when Qt asks.
class ContainerRows : public QAbstractTableModel {
public:
    ContainerRows(HWND window, QObject* parent);

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Takes the container's rows and columns: other rows or columns start the view afresh, the
    // same ones only repaint (values may have changed).
    void follow(const ContainerView& view);

private:
    HWND window;
    int rows = 0;
    std::vector<ContainerColumn> columns;
};

class ContainerTable : public QTableView, public MirrorWidget {
public:
    ContainerTable(HWND window, QWidget* parent);
    QWidget* container() override { return viewport(); }
    void showState(const ControlView& view) override;
    QtRect placeChild(HWND child, const QtRect& rect) const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void showColumns(const ContainerView& view);
    void showSelection(const ContainerView& view);
    void reportScroll();

    ContainerRows* rows;
    bool applying = false; // the view is being set from the model: no reports
    LONG shownCursor = -1;
    LONG editRow = -1;
    LONG editColumn = -1;
    LONG reportedTop = 0;
};
