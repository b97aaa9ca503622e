/*
 * Shows a help library in a window: contents tree, index and search on the left, the page on the
 * right. Tree, lists, links and the keys button all lead to showPanel, which records the panel in
 * the history and calls display; back and forward only move position within that history and call
 * display themselves. display then renders the page, marks the searched words, selects the panel
 * in the tree and updates the buttons. The widgets have to exist before showTexts and
 * updateButtons run, and apply brings in the texts and settings of each request.
 */
#include "platform/qt/help_viewer.h"

#include "platform/qt/help_html.h"
#include "platform/qt/text_codec.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

// Tree and list items carry their panel id under this role as a uint, cast back to USHORT when
// read.
constexpr int PanelRole = Qt::UserRole;

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A flat tool button (its text comes later); with an icon beside the text when one is given.
QToolButton* toolButton(QWidget* parent, const QString& name,
                        std::optional<QStyle::StandardPixmap> icon = std::nullopt) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    if (icon) {
        button->setIcon(parent->style()->standardIcon(*icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    button->setAutoRaise(true);
    return button;
}

// Room for the page: margins, and headings that set themselves off from the text.
const char* const PageStyle = "h1 { font-size: x-large; margin-bottom: 8px; }"
                              "h2 { font-size: large; margin-top: 14px; }"
                              "h3 { font-size: medium; margin-top: 10px; }"
                              "p { margin-top: 4px; margin-bottom: 6px; }"
                              "li { margin-top: 2px; margin-bottom: 2px; }"
                              "code { font-family: monospace; background-color: #f0f0f0; }";

} // namespace

HelpViewer::HelpViewer(std::shared_ptr<const HelpLibrary> shared)
    : QWidget(nullptr, Qt::Window), library(std::move(shared)) {
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    contents = new QTreeWidget(this);
    contents->setObjectName(QStringLiteral("contents"));
    contents->setHeaderHidden(true);
    // The tabs are addressed by number in apply, search and showTexts, so contents, index and
    // search must stay at 0, 1 and 2. Their names are empty until showTexts fills them in.
    tabs->addTab(contents, QString());
    tabs->addTab(makeIndexTab(), QString());
    tabs->addTab(makeSearchTab(), QString());

    page = new QTextBrowser(this);
    page->setObjectName(QStringLiteral("page"));
    // The browser must not follow links itself: a panel address is no document it could load, so
    // clicks arrive at openLink through anchorClicked.
    page->setOpenLinks(false);
    // The default style sheet applies only to HTML set afterwards, so it is given before the first
    // page is displayed.
    page->document()->setDefaultStyleSheet(QString::fromLatin1(PageStyle));
    page->document()->setDocumentMargin(12);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs);
    splitter->addWidget(page);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 520});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(makeToolBar());
    layout->addWidget(splitter, 1);

    fillContents();
    fillIndex();
    connect(page, &QTextBrowser::anchorClicked, this, &HelpViewer::openLink);
    // Activation covers the keyboard and a click covers the mouse. Where one action raises both
    // signals, showPanel runs twice with the same id, and the second run adds nothing to the
    // history.
    connect(contents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        showPanel(USHORT(item->data(0, PanelRole).toUInt()));
    });
    connect(contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        showPanel(USHORT(item->data(0, PanelRole).toUInt()));
    });
    resize(800, 560);
    // Both calls reach into the tabs and the tool bar, so they come after all of these have been
    // made.
    showTexts();
    updateButtons();
}

QWidget* HelpViewer::makeToolBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    backButton = toolButton(bar, QStringLiteral("back"), QStyle::SP_ArrowBack);
    forwardButton = toolButton(bar, QStringLiteral("forward"), QStyle::SP_ArrowForward);
    keysButton = toolButton(bar, QStringLiteral("keys"));
    row->addWidget(backButton);
    row->addWidget(forwardButton);
    row->addSpacing(12);
    row->addWidget(keysButton);
    row->addStretch(1);
    backButton->setShortcut(QKeySequence::Back);
    forwardButton->setShortcut(QKeySequence::Forward);
    backButton->setToolTip(QKeySequence(QKeySequence::Back).toString(QKeySequence::NativeText));
    forwardButton->setToolTip(
        QKeySequence(QKeySequence::Forward).toString(QKeySequence::NativeText));
    // Esc puts the viewer away; the next request for help brings it back where it was.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    connect(backButton, &QToolButton::clicked, this, &HelpViewer::back);
    connect(forwardButton, &QToolButton::clicked, this, &HelpViewer::forward);
    // keysPanel is read at the time of the click, so the button follows the latest request.
    connect(keysButton, &QToolButton::clicked, this, [this] { showPanel(keysPanel); });
    return bar;
}

QWidget* HelpViewer::makeIndexTab() {
    auto* tab = new QWidget(this);
    auto* column = new QVBoxLayout(tab);
    indexFilter = new QLineEdit(tab);
    indexFilter->setObjectName(QStringLiteral("indexFilter"));
    indexFilter->setClearButtonEnabled(true);
    index = new QListWidget(tab);
    index->setObjectName(QStringLiteral("index"));
    column->addWidget(indexFilter);
    column->addWidget(index, 1);
    connect(indexFilter, &QLineEdit::textChanged, this, &HelpViewer::filterIndex);
    connect(indexFilter, &QLineEdit::returnPressed, this, &HelpViewer::openFirstIndexEntry);
    // One handler serves both signals; it holds only this, so it can be copied into each
    // connection.
    auto open = [this](QListWidgetItem* item) {
        showPanel(USHORT(item->data(PanelRole).toUInt()));
    };
    connect(index, &QListWidget::itemActivated, this, open);
    connect(index, &QListWidget::itemClicked, this, open);
    return tab;
}

QWidget* HelpViewer::makeSearchTab() {
    auto* tab = new QWidget(this);
    auto* column = new QVBoxLayout(tab);
    auto* row = new QHBoxLayout;
    searchField = new QLineEdit(tab);
    searchField->setObjectName(QStringLiteral("searchField"));
    searchButton = new QPushButton(tab);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    row->addWidget(searchField, 1);
    row->addWidget(searchButton);
    searchStatus = new QLabel(tab);
    searchStatus->setObjectName(QStringLiteral("searchStatus"));
    searchStatus->setWordWrap(true);
    searchResults = new QListWidget(tab);
    searchResults->setObjectName(QStringLiteral("searchResults"));
    column->addLayout(row);
    column->addWidget(searchStatus);
    column->addWidget(searchResults, 1);
    // Enter in the field and the button start the same search, with the text as it stands at that
    // moment.
    auto run = [this] { search(searchField->text()); };
    connect(searchField, &QLineEdit::returnPressed, this, run);
    connect(searchButton, &QPushButton::clicked, this, run);
    auto open = [this](QListWidgetItem* item) {
        showPanel(USHORT(item->data(PanelRole).toUInt()));
    };
    connect(searchResults, &QListWidget::itemActivated, this, open);
    connect(searchResults, &QListWidget::itemClicked, this, open);
    return tab;
}

// Builds the tree in one pass. parents[i] is the position of panel i's parent, or negative for
// none, and items keeps the tree item made for each panel; a parent has to come before its
// children, as its item is looked up here. Panels of level 0 get no item, so a panel whose parent
// has none lands at the top of the tree.
void HelpViewer::fillContents() {
    const std::vector<int> parents = library->contentsParents();
    std::vector<QTreeWidgetItem*> items(library->panels.size(), nullptr);
    for (std::size_t i = 0; i < library->panels.size(); ++i) {
        const HelpPanel& panel = library->panels[i];
        if (panel.level == 0)
            continue;
        QTreeWidgetItem* parent = parents[i] >= 0 ? items[std::size_t(parents[i])] : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents);
        item->setText(0, utf8(panel.title));
        item->setData(0, PanelRole, uint(panel.id));
        items[i] = item;
    }
    // Opens the top level only, so the second level is visible and deeper ones stay folded.
    contents->expandToDepth(0);
}

void HelpViewer::fillIndex() {
    // The pointers lead into the library's own panels, which stay put while the viewer shares the
    // const library. Panels of level 0 are included, so the index lists some that the contents
    // tree leaves out.
    std::vector<const HelpPanel*> sorted;
    for (const HelpPanel& panel : library->panels)
        sorted.push_back(&panel);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable sort keeps panels with equal titles in the library's order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const HelpPanel* a, const HelpPanel* b) {
        return collator.compare(utf8(a->title), utf8(b->title)) < 0;
    });
    for (const HelpPanel* panel : sorted) {
        auto* item = new QListWidgetItem(utf8(panel->title), index);
        item->setData(PanelRole, uint(panel->id));
    }
}

void HelpViewer::filterIndex(const QString& text) {
    const QString wanted = text.trimmed();
    for (int row = 0; row < index->count(); ++row) {
        QListWidgetItem* item = index->item(row);
        // Blank text is contained in each title, so clearing the field brings all the entries
        // back.
        item->setHidden(!item->text().contains(wanted, Qt::CaseInsensitive));
    }
}

// Enter in the filter opens the topmost entry still visible; when the filter hides them all,
// nothing happens.
void HelpViewer::openFirstIndexEntry() {
    for (int row = 0; row < index->count(); ++row) {
        if (!index->item(row)->isHidden()) {
            index->setCurrentRow(row);
            showPanel(USHORT(index->item(row)->data(PanelRole).toUInt()));
            return;
        }
    }
}

// Takes over a new request while keeping the history. The texts, keysPanel and showPanelIds are
// set before any panel is shown, since display reads showPanelIds and the buttons depend on
// keysPanel.
void HelpViewer::apply(const HelpRequest& request) {
    setWindowTitle(displayText(request.title));
    texts = request.texts;
    showTexts();
    // An id the library does not know becomes 0, which updateButtons takes as a reason to disable
    // the keys button.
    keysPanel = library->find(request.keysPanel) ? request.keysPanel : 0;
    showPanelIds = request.showPanelIds;
    switch (request.view) {
    case HelpView::index:
        tabs->setCurrentIndex(1);
        indexFilter->setFocus();
        break;
    case HelpView::contents:
        tabs->setCurrentIndex(0);
        contents->setFocus();
        break;
    default:
        break;
    }
    if (request.view == HelpView::panel)
        showPanel(request.panel);
    else if (history.empty())
        showPanel(firstPanel());
    // Needed even after showPanel, which may not have run or may have returned early, while
    // keysPanel can have changed.
    updateButtons();
}

// Prefers the first panel that appears in the contents tree, then the first of any level; 0 stands
// for a library without panels.
USHORT HelpViewer::firstPanel() const {
    for (const HelpPanel& panel : library->panels) {
        if (panel.level != 0)
            return panel.id;
    }
    return library->panels.empty() ? 0 : library->panels.front().id;
}

// Opens a panel as a new step in the history; an unknown id changes nothing. While the history is
// not empty, position must be a valid index into it.
void HelpViewer::showPanel(USHORT id) {
    if (library->find(id) == nullptr)
        return;
    // The current panel is drawn again without a new entry, so changed marks or settings show and
    // back does not stop twice at the same page.
    if (!history.empty() && history[position] == id) {
        display(id);
        return;
    }
    if (!history.empty())
        history.resize(position + 1);
    history.push_back(id);
    position = history.size() - 1;
    display(id);
}

// Moves position only and keeps the entries, so forward can return to them.
void HelpViewer::back() {
    if (position == 0 || history.empty())
        return;
    --position;
    display(history[position]);
}

void HelpViewer::forward() {
    // Adding to position rather than subtracting from the size also holds for an empty history,
    // where an unsigned size less one would wrap around.
    if (position + 1 >= history.size())
        return;
    ++position;
    display(history[position]);
}

// Draws a panel without touching the history. Callers set position first, since updateButtons
// reads it.
void HelpViewer::display(USHORT id) {
    const HelpPanel* panel = library->find(id);
    if (panel == nullptr)
        return;
    page->setHtml(helpPanelHtml(*panel, showPanelIds));
    // The marks come after setHtml because they are cursors into the text just loaded.
    markWords();
    // Selecting an item from code raises neither the clicked nor the activated signal, so this
    // does not lead back into showPanel.
    selectInContents(id);
    updateButtons();
}

void HelpViewer::openLink(const QUrl& link) {
    // Any link that is not a valid panel address gives 0 and is ignored.
    if (USHORT id = panelOfHelpLink(link.toString()))
        showPanel(id);
}

void HelpViewer::search(const QString& text) {
    // Callers may pass a text that was not typed here, so the field and the tab are brought in
    // line with it.
    searchField->setText(text);
    tabs->setCurrentIndex(2);
    // marked is stored before showPanel below, so the first result is already drawn with its words
    // marked. It stays set for pages opened later, until the next search.
    marked = helpSearchWords(text);
    searchResults->clear();
    const std::vector<USHORT> found = searchHelp(*library, marked);
    for (USHORT id : found) {
        auto* item = new QListWidgetItem(utf8(library->find(id)->title), searchResults);
        item->setData(PanelRole, uint(id));
    }
    searchStatus->setText(marked.isEmpty() ? textOf(HVT_SEARCHPROMPT)
                                           : utf8(texts.foundText(found.size())));
    if (!found.empty()) {
        // Setting the row only highlights the entry; the panel has to be opened separately.
        searchResults->setCurrentRow(0);
        showPanel(found.front());
    }
}

// Marks every place of the searched words on the page shown, when it is one the search found.
void HelpViewer::markWords() {
    QList<QTextEdit::ExtraSelection> marks;
    // The search is repeated so that a page holding only one of two words gets no marks. With no
    // words it finds nothing, and the empty list set at the end removes earlier marks.
    const std::vector<USHORT> found = searchHelp(*library, marked);
    if (std::find(found.begin(), found.end(), currentPanel()) != found.end()) {
        QTextCharFormat format;
        format.setBackground(QColor(255, 230, 110));
        for (const QString& word : marked) {
            QTextCursor at(page->document());
            // Each search resumes at the end of the previous match, and a null cursor ends the
            // loop: searching aa in aaaa gives two marks.
            while (!(at = page->document()->find(word, at)).isNull())
                marks.append({at, format});
        }
    }
    page->setExtraSelections(marks);
}

void HelpViewer::selectInContents(USHORT id) {
    QTreeWidgetItemIterator it(contents);
    for (; *it; ++it) {
        if ((*it)->data(0, PanelRole).toUInt() == id) {
            contents->setCurrentItem(*it);
            return;
        }
    }
    // A panel of level 0 has no item in the tree, so the selection is cleared instead of staying
    // on the previous panel.
    contents->setCurrentItem(nullptr);
}

// With three entries and position 1 both arrows work; with an empty history neither does, as
// position is then 0.
void HelpViewer::updateButtons() {
    backButton->setEnabled(!history.empty() && position > 0);
    forwardButton->setEnabled(position + 1 < history.size());
    keysButton->setEnabled(keysPanel != 0);
}

QString HelpViewer::textOf(ULONG which) const {
    return utf8(texts.text(which));
}

// The viewer's own texts, as the program gave them.
void HelpViewer::showTexts() {
    // Runs again with each request, so the labels can change while the window is open.
    tabs->setTabText(0, textOf(HVT_CONTENTS));
    tabs->setTabText(1, textOf(HVT_INDEX));
    tabs->setTabText(2, textOf(HVT_SEARCH));
    backButton->setText(textOf(HVT_BACK));
    forwardButton->setText(textOf(HVT_FORWARD));
    keysButton->setText(textOf(HVT_KEYS));
    indexFilter->setPlaceholderText(textOf(HVT_INDEXHINT));
    searchField->setPlaceholderText(textOf(HVT_SEARCHHINT));
    searchButton->setText(textOf(HVT_SEARCHBUTTON));
}
