/*
 * Shows a container window as a Qt table and turns what the person does with the table into
 * reports to that window. State comes in through showState, which asks the window for a
 * ContainerView and applies it in order: the rows and columns of the model, then the widths, sort
 * mark and row height, then the selection and cursor. Cell texts are not part of that view; the
 * table model asks for each one when Qt wants it. Clicks, heading clicks, dragged widths and
 * scrolling go out through postInput as plain numbers with the window's handle, and the mouse
 * handlers leave the selection and cursor alone until the next showState.
 */
#include "platform/qt/container_widget.h"

#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/text_codec.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace {
constexpr int RowMargin = 4; // pixels a row keeps around the font's height at the least

Qt::Alignment alignmentOf(ULONG align) {
    // Right wins when both bits are set, and neither bit means left.
    const Qt::Alignment across = (align & CFA_RIGHT)    ? Qt::AlignRight
                                 : (align & CFA_CENTER) ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    return across | Qt::AlignVCenter;
}

// Widths and the sort mark are left out of the comparison on purpose: showColumns applies them
// without a model reset. Lists of different length, such as 3 columns against 4, are unequal.
bool sameColumns(const std::vector<ContainerColumn>& a, const std::vector<ContainerColumn>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ContainerColumn& x, const ContainerColumn& y) {
                          return x.title == y.title && x.align == y.align &&
                                 x.titleAlign == y.titleAlign;
                      });
}

USHORT modifiersOf(Qt::KeyboardModifiers held) {
    return USHORT(((held & Qt::ShiftModifier) ? KC_SHIFT : 0) |
                  ((held & Qt::ControlModifier) ? KC_CTRL : 0));
}
} // namespace

ContainerRows::ContainerRows(HWND window, QObject* parent)
    : QAbstractTableModel(parent), window(window) {}

int ContainerRows::rowCount(const QModelIndex& parent) const {
    // Qt asks with a valid parent for the children of a cell; a flat table has none.
    return parent.isValid() ? 0 : rows;
}

int ContainerRows::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns.size());
}

QVariant ContainerRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= int(columns.size()))
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentOf(columns[std::size_t(index.column())].align));
    // Qt asks for fonts, colours and more for each cell it paints, so other roles leave here
    // without costing a message. The window may also be gone while its widget still paints.
    if (role != Qt::DisplayRole || !WinIsWindow(0, window))
        return {};
    // The cell is on the stack, which is enough because WinSendMsg returns only after the window
    // has handled the message.
    ContainerCell cell{index.row(), index.column(), {}};
    WinSendMsg(window, CM_QUERYCELLTEXT, MPFROMP(&cell), nullptr);
    return displayText(cell.text);
}

QVariant ContainerRows::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns.size()))
        return {};
    const ContainerColumn& column = columns[std::size_t(section)];
    if (role == Qt::DisplayRole)
        return displayText(column.title);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentOf(column.titleAlign));
    return {};
}

// A reset makes Qt drop the selection and the current cell, so showSelection has to run
// afterwards. Going from 10 rows to 11 resets; 10 rows with new values only repaint. With no rows
// or no columns there is no last cell to name, so nothing is emitted.
void ContainerRows::follow(const ContainerView& view) {
    if (view.rows != rows || !sameColumns(view.columns, columns)) {
        beginResetModel();
        rows = view.rows;
        columns = view.columns;
        endResetModel();
    } else if (rows > 0 && !columns.empty()) {
        // The view repaints what it shows; rows out of sight are read when they come into it.
        emit dataChanged(index(0, 0), index(rows - 1, int(columns.size()) - 1), {Qt::DisplayRole});
    }
}

ContainerTable::ContainerTable(HWND window, QWidget* parent)
    : QTableView(parent), MirrorWidget(window), rows(new ContainerRows(window, this)) {
    tagWidget(this, this);
    setModel(rows);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Keeps the style's own minimum from overriding the row height that showColumns sets.
    verticalHeader()->setMinimumSectionSize(1);
    QHeaderView* headings = horizontalHeader();
    headings->setSectionsClickable(true);
    headings->setSortIndicatorShown(true);
    headings->setSortIndicator(-1, Qt::AscendingOrder);
    headings->setHighlightSections(false);
    // A stretched last column would take its width from the view instead of from the container.
    headings->setStretchLastSection(false);
    headings->setSectionResizeMode(QHeaderView::Interactive);
    headings->setTextElideMode(Qt::ElideRight);
    connect(headings, &QHeaderView::sectionClicked, this, [this](int section) {
        // Copies go into the closure, so it does not need this widget to exist when it runs.
        const HWND table = handle;
        const LONG column = section;
        postInput(table, [table, column] { inputHeading(table, column); });
    });
    connect(headings, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // setColumnWidth in showColumns raises this same signal; without the check the container's
        // own widths would come back to it as the person's dragging.
        if (applying)
            return;
        const HWND table = handle;
        const LONG column = section, width = size;
        postInput(table, [table, column, width] { inputColumnWidth(table, column, width); });
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { reportScroll(); });
}

void ContainerTable::reportScroll() {
    // rowAt gives -1 when no row lies at the top edge, which counts as row 0.
    const LONG top = std::max(0, rowAt(0));
    if (top == reportedTop || rows->rowCount({}) == 0)
        return;
    reportedTop = top;
    const HWND table = handle;
    postInput(table, [table, top] { inputScroll(table, top); });
}

void ContainerTable::showColumns(const ContainerView& view) {
    QHeaderView* headings = horizontalHeader();
    for (std::size_t c = 0; c < view.columns.size(); ++c) {
        if (columnWidth(int(c)) != view.columns[c].width)
            setColumnWidth(int(c), int(view.columns[c].width));
    }
    // The first column with a nonzero mark gets the indicator: -1 in the third column gives
    // section 2, descending.
    auto sorted = std::find_if(view.columns.begin(), view.columns.end(),
                               [](const ContainerColumn& c) { return c.sorted != 0; });
    if (sorted == view.columns.end())
        headings->setSortIndicator(-1, Qt::AscendingOrder);
    else
        headings->setSortIndicator(int(sorted - view.columns.begin()),
                                   sorted->sorted > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    // A font 16 pixels high needs at least 20, so a requested 10 becomes 20 while 30 stays 30.
    const int rowHeight = std::max<int>(int(view.rowHeight), fontMetrics().height() + RowMargin);
    if (verticalHeader()->defaultSectionSize() != rowHeight)
        verticalHeader()->setDefaultSectionSize(rowHeight);
}

void ContainerTable::showSelection(const ContainerView& view) {
    // The view does not hear of these changes either; the repaint that follow has asked for draws
    // them.
    const QSignalBlocker blockSelection(selectionModel());
    const int lastColumn = int(view.columns.size()) - 1;
    QItemSelection selection;
    // Both ends are included: the pair 3 and 5 selects rows 3, 4 and 5.
    for (const auto& [first, last] : view.selected)
        selection.select(rows->index(int(first), 0), rows->index(int(last), lastColumn));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (view.cursorRow >= 0) {
        const QModelIndex cursor = rows->index(int(view.cursorRow), int(view.cursorColumn));
        // NoUpdate moves the cursor without touching the selection, so the cursor may stand on an
        // unselected row.
        selectionModel()->setCurrentIndex(cursor, QItemSelectionModel::NoUpdate);
        // Scrolls only when the cursor's row has changed; otherwise every refresh would pull the
        // person back from where they had scrolled.
        if (view.cursorRow != shownCursor)
            scrollTo(cursor, QAbstractItemView::EnsureVisible);
    } else {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    shownCursor = view.cursorRow;
}

void ContainerTable::showState(const ControlView&) {
    ContainerView view;
    WinSendMsg(handle, CM_QUERYVIEW, MPFROMP(&view), nullptr);
    applying = true;
    // Must come first: the two calls after it use column and row numbers that are valid only once
    // the model has the new counts.
    rows->follow(view);
    showColumns(view);
    showSelection(view);
    applying = false;
    editRow = view.editRow;
    editColumn = view.editColumn;
    // Later scrolling is compared with this row, so reportScroll speaks up only when the top row
    // differs from it.
    reportedTop = std::max(0, rowAt(0));
}

QtRect ContainerTable::placeChild(HWND child, const QtRect& rect) const {
    if (WinQueryWindowUShort(child, QWS_ID) != CID_CNREDIT || editRow < 0)
        return rect;
    // visualRect counts from the viewport, which is also what container() returns as the parent
    // for child windows.
    const QRect cell = visualRect(rows->index(int(editRow), int(editColumn)));
    return {cell.x(), cell.y(), cell.width(), cell.height()};
}

void ContainerTable::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click below the last row is still reported, with row -1.
    const LONG row = index.isValid() ? index.row() : -1;
    const LONG column = index.isValid() ? index.column() : -1; // -1: the cursor's column stays
    const USHORT modifiers = modifiersOf(event->modifiers());
    setFocus(Qt::MouseFocusReason);
    const HWND table = handle;
    postInput(table,
              [table, row, column, modifiers] { inputClickItem(table, row, column, modifiers); });
}

void ContainerTable::mouseReleaseEvent(QMouseEvent* event) {
    event->accept(); // the press did it all
}

void ContainerTable::mouseMoveEvent(QMouseEvent* event) {
    event->accept(); // no selecting by dragging
}

void ContainerTable::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    const QModelIndex index = indexAt(event->position().toPoint());
    // Unlike a single press, a double click on empty space is not reported. Qt sends this event in
    // place of the second press, so that press does not reach mousePressEvent.
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    const HWND table = handle;
    const LONG row = index.row(), column = index.column();
    postInput(table, [table, row, column] { inputDoubleClickItem(table, row, column); });
}

void ContainerTable::keyPressEvent(QKeyEvent* event) {
    event->ignore(); // every key the model knows went to it; the view moves nothing itself
}

void ContainerTable::focusInEvent(QFocusEvent* event) {
    // Not the item view's: it would put a cursor on the first row that the container has not.
    QAbstractScrollArea::focusInEvent(event);
    // The item view's skipped handler would have asked for this repaint, which shows the cursor
    // cell with the focus.
    viewport()->update();
}
