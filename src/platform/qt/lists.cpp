// List boxes and combo boxes over a list model that reads the window's items on demand.
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/window_text.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QSignalBlocker>

// Holds no texts, just the window and the count last given to follow. Each text is read from the
// window model when a view asks for it, so a long list costs nothing until its rows are drawn, and
// follow has to run after a change of the items for the view to notice it.
class ModelItems : public QAbstractListModel {
public:
    ModelItems(HWND window, QObject* parent) : QAbstractListModel(parent), window(window) {}

    // The list is flat: the rows hang under the invalid root index, and a row has no children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count; }
    QVariant data(const QModelIndex& index, int role) const override {
        // A view may still ask for data after its window is destroyed; it then gets an empty
        // value.
        if (!index.isValid() || role != Qt::DisplayRole || !WinIsWindow(0, window))
            return {};
        return ::displayText(itemText(window, index.row()));
    }
    // Takes the model's item count: a new count starts the view afresh, the same count only
    // repaints (texts may have changed).
    void follow(LONG itemCount) {
        const int newCount = int(std::max<LONG>(itemCount, 0));
        // A reset makes the views drop their selection and current row, so it is kept for a
        // changed count; callers set the selection after follow, not before.
        if (newCount != count) {
            beginResetModel();
            count = newCount;
            endResetModel();
        } else if (count > 0) {
            emit dataChanged(index(0), index(count - 1), {Qt::DisplayRole});
        }
    }

private:
    HWND window;
    int count = 0;
};

namespace {
// Joins neighbouring rows into ranges: {2, 3, 4, 7} becomes 2 to 4 and 7 to 7, which keeps the
// selection small when many rows are chosen. Rows out of order still work, but as separate ranges.
QItemSelection selectionOf(const QAbstractItemModel* model, const std::vector<LONG>& rows) {
    QItemSelection selection;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t last = i;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        selection.select(model->index(int(rows[i]), 0), model->index(int(rows[last]), 0));
        i = last + 1;
    }
    return selection;
}
} // namespace

ListBox::ListBox(HWND window, QWidget* parent)
    : QListView(parent), MirrorWidget(window), items(new ModelItems(window, this)) {
    tagWidget(this, this);
    setModel(items);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    const ULONG style = windowStyle(window);
    // Rows of one height are laid out from the first alone; a list that scrolls sideways
    // (LS_HORZSCROLL) measures each row instead, a batch at a time, so that the widest sets
    // how far it scrolls and no row is cut short with "...".
    setUniformItemSizes((style & LS_HORZSCROLL) == 0);
    if (style & LS_HORZSCROLL) {
        setLayoutMode(QListView::Batched);
        setBatchSize(1000);
        setTextElideMode(Qt::ElideNone);
    }
    setSelectionMode((style & LS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                     : (style & LS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                : QAbstractItemView::SingleSelection);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                selectionByPerson(selected, deselected);
            });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const HWND list = this->handle;
        const LONG row = index.row();
        postInput(list, [list, row] { inputEnter(list, row); });
    });
}

// Posts one action per row that changed, the newly selected rows before the deselected ones. A
// single-selection list reports the new row alone: going from row 2 to row 5 posts just the
// selection of 5.
void ListBox::selectionByPerson(const QItemSelection& selected, const QItemSelection& deselected) {
    const HWND list = handle;
    const bool single = selectionMode() == QAbstractItemView::SingleSelection;
    for (const QModelIndex& index : selected.indexes()) {
        const LONG row = index.row();
        postInput(list, [list, row] { inputSelect(list, row, true); });
    }
    if (single)
        return;
    for (const QModelIndex& index : deselected.indexes()) {
        const LONG row = index.row();
        postInput(list, [list, row] { inputSelect(list, row, false); });
    }
}

void ListBox::showState(const ControlView& view) {
    // The selection set below comes from the model; unblocked, selectionChanged would post it back
    // as if the person had made it.
    QSignalBlocker blockSelection(selectionModel());
    items->follow(view.itemCount);
    selectionModel()->select(selectionOf(items, view.selected),
                             QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current row, from which the arrow keys go on, without touching the
    // selection just set.
    if (!view.selected.empty())
        selectionModel()->setCurrentIndex(items->index(int(view.selected.front())),
                                          QItemSelectionModel::NoUpdate);
    // Scrolls just when the model's top row differs from the last one seen, so a refresh for
    // another reason leaves the person's own scrolling alone.
    if (view.topIndex != shownTopIndex && view.topIndex >= 0 && view.topIndex < view.itemCount)
        scrollTo(items->index(int(view.topIndex)), QAbstractItemView::PositionAtTop);
    shownTopIndex = view.topIndex;
}

ComboBox::ComboBox(HWND window, QWidget* parent)
    : QComboBox(parent), MirrorWidget(window), items(new ModelItems(window, this)) {
    tagWidget(this, this);
    setModel(items);
    const ULONG style = windowStyle(window);
    // A CBS_DROPDOWNLIST combo has no field to type in: lineEdit() is null there, hence the checks
    // for it in the other methods.
    setEditable(!(style & CBS_DROPDOWNLIST));
    // Enter in the field must not add the typed text as an entry, since the items belong to the
    // window model.
    setInsertPolicy(QComboBox::NoInsert);
    // The width comes from the model's rectangle: measuring every item of a long list for a
    // size hint would read them all.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(1);
    // Opening the list lays out its rows: with rows of one height, Qt measures one item
    // instead of reading every entry of the file list.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    const HWND combo = window;
    // Qt sends activated for a choice by the person and not for setCurrentIndex, so showState
    // needs no signal blocker here.
    connect(this, &QComboBox::activated, this, [combo](int index) {
        const LONG row = index;
        postInput(combo, [combo, row] { inputSelect(combo, row, true); });
    });
    if (lineEdit())
        reportEdits(lineEdit(), combo, &shownText, nullptr);
}

QtRect ComboBox::placement(const QtRect& rect) const {
    // The model's rectangle holds the open list below the field; Qt draws the list itself.
    const int fieldHeight = std::min(rect.height, sizeHint().height());
    return {rect.x, rect.y, rect.width, fieldHeight};
}

void ComboBox::showText(const std::string& text) {
    if (lineEdit())
        showModelText(lineEdit(), shownText, text);
}

void ComboBox::showState(const ControlView& view) {
    items->follow(view.itemCount);
    // Setting the index also writes that entry's text into an editable field, so the window's own
    // text has to be put in after it.
    setCurrentIndex(view.selected.empty() ? -1 : int(view.selected.front()));
    showText(windowText(handle));
    if (lineEdit())
        lineEdit()->setReadOnly(view.readOnly);
    // The program may open or close the list (CBM_SHOWLIST).
    updating = true;
    // While updating is set, showPopup and hidePopup post nothing, as the model already knows.
    // Comparing with popupShown avoids opening or closing the list twice.
    if (view.listShowing && !popupShown && isVisible())
        showPopup();
    else if (!view.listShowing && popupShown)
        hidePopup();
    updating = false;
}

// Qt calls this for the person's click or key as well as showState does; updating tells the two
// apart.
void ComboBox::showPopup() {
    QComboBox::showPopup();
    popupShown = true;
    if (!updating) {
        const HWND combo = handle;
        postInput(combo, [combo] { inputShowList(combo, true); });
    }
}

void ComboBox::hidePopup() {
    QComboBox::hidePopup();
    // Qt may call hidePopup with no list open, so only a real closing is reported.
    const bool wasShown = popupShown;
    popupShown = false;
    if (wasShown && !updating) {
        const HWND combo = handle;
        postInput(combo, [combo] { inputShowList(combo, false); });
    }
}
