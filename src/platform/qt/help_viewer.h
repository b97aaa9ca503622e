// The help viewer of one help instance: a window with the contents, the index and the search
// on the left and the panel on the right, back and forward through the panels seen, and the
// keys help (internal to the screen driver). Its own texts (tabs, buttons, hints, the search's
// result) are those of the request (HelpRequest::texts), English where the program gave none.
//
// For tests, its parts carry object names: "contents" (tree), "indexFilter", "index" (list),
// "searchField", "searchButton", "searchResults", "searchStatus", "tabs", "page" (the
// browser), "back", "forward", "keys".
#pragma once

#include "platform/pm/help/help_request.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(std::shared_ptr<const HelpLibrary> library);

    // Takes a request of the help manager: title, own texts, keys panel, and the view it asks
    // for.
    void apply(const HelpRequest& request);
    // Shows the panel and adds it to the history (drops what lay ahead of the current one).
    void showPanel(USHORT id);
    void back();
    void forward();
    // Lists the panels that hold every word of the text, and shows the first of them with
    // the words marked.
    void search(const QString& text);

    USHORT currentPanel() const { return history.empty() ? 0 : history[position]; }

private:
    std::shared_ptr<const HelpLibrary> library;
    std::vector<USHORT> history;
    std::size_t position = 0;
    USHORT keysPanel = 0;
    bool showPanelIds = false;
    QStringList marked; // the words of the last search, marked on the panels it found
    HelpViewerTexts texts;
    QPushButton* searchButton;

    QTabWidget* tabs;
    QTreeWidget* contents;
    QLineEdit* indexFilter;
    QListWidget* index;
    QLineEdit* searchField;
    QListWidget* searchResults;
    QLabel* searchStatus;
    QTextBrowser* page;
    QToolButton* backButton;
    QToolButton* forwardButton;
    QToolButton* keysButton;

    QWidget* makeToolBar();
    QWidget* makeIndexTab();
    QWidget* makeSearchTab();
    void fillContents();
    void fillIndex();
    void filterIndex(const QString& text);
    void openFirstIndexEntry();
    void openLink(const QUrl& link);
    void display(USHORT id);
    void markWords();
    void selectInContents(USHORT id);
    void updateButtons();
    void showTexts();
    QString textOf(ULONG which) const;
    USHORT firstPanel() const;
};
