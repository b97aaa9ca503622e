/*
 * Shows a model notebook as a tab bar above a painted page area. State flows one way: showState
 * asks the model for its pages, top page, tab size and page rectangle, and sets the tabs and the
 * area from the replies. A tab the person chooses goes the other way, as queued input for the
 * model. Tab index and page order must agree, since the choice is sent as an index.
 */
#include "platform/qt/notebook_widget.h"

#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/presparam_values.h"
#include "platform/qt/text_codec.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <algorithm>
#include <string>
#include <vector>

namespace {

ULONG query(HWND book, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return LONGFROMMR(WinSendMsg(book, msg, mp1, mp2));
}

// Walks the pages from the first by asking for the one after each id, until the book answers 0 or
// an error. The order found is the order of the tabs.
std::vector<ULONG> pagesOf(HWND book) {
    std::vector<ULONG> pages;
    for (ULONG id = query(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0));
         id != 0 && id != BOOKERR_INVALID_PARAMETERS;
         id = query(book, BKM_QUERYPAGEID, MPFROMLONG(id), MPFROM2SHORT(BKA_NEXT, 0)))
        pages.push_back(id);
    return pages;
}

std::string tabTextOf(HWND book, ULONG page) {
    // Without a buffer the message gives the text's length alone, so the buffer can be sized
    // first. A text of 5 characters gets 6 bytes, one for the ending zero, which the resize below
    // drops again.
    const ULONG length = query(book, BKM_QUERYTABTEXT, MPFROMLONG(page), nullptr);
    if (length == 0 || length == BOOKERR_INVALID_PARAMETERS)
        return {};
    std::string text(length + 1, '\0');
    BOOKTEXT buffer{text.data(), ULONG(text.size())};
    query(book, BKM_QUERYTABTEXT, MPFROMLONG(page), MPFROMP(&buffer));
    text.resize(length);
    return text;
}

// The colour the model asks for the pages, or an invalid colour for the style's own.
QColor pageColourOf(HWND book, const QPalette& palette) {
    const ULONG index =
        query(book, BKM_QUERYNOTEBOOKCOLORS, 0, MPFROMLONG(BKA_BACKGROUNDPAGECOLORINDEX));
    // The dialog background is taken from the palette, so that the page matches the Qt windows
    // around it; the RGB value is asked for only when the index is another one.
    if (LONG(index) == SYSCLR_DIALOGBACKGROUND)
        return palette.color(QPalette::Window);
    const ULONG rgb = query(book, BKM_QUERYNOTEBOOKCOLORS, 0, MPFROMLONG(BKA_BACKGROUNDPAGECOLOR));
    return rgb == BOOKERR_INVALID_PARAMETERS ? QColor() : qtColor(rgb);
}

} // namespace

NotebookTabs::NotebookTabs(QWidget* parent) : QTabBar(parent) {
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
    setExpanding(false);
    setDrawBase(false);
    setFocusPolicy(Qt::StrongFocus);
}

void NotebookTabs::setTabSize(int width, int height) {
    // Every showTabs comes through here; unchanged sizes must not cost a new layout of the tabs.
    if (width == minimumWidth && height == tabHeight)
        return;
    minimumWidth = width;
    tabHeight = height;
    // A tab bar takes new tab sizes when its tabs change; setting the shape again does that.
    setShape(shape());
    updateGeometry();
}

QSize NotebookTabs::tabSizeHint(int index) const {
    const QSize natural = QTabBar::tabSizeHint(index);
    // The model's width is a lower bound: with a minimum of 60, a tab that needs 90 stays 90. A
    // height of 0 means that none was set yet.
    return {std::max(natural.width(), minimumWidth), tabHeight > 0 ? tabHeight : natural.height()};
}

QSize NotebookTabs::minimumTabSizeHint(int index) const {
    // Equal to the full size, so that tabs are not squeezed when room runs short; the scroll
    // buttons serve instead.
    return tabSizeHint(index);
}

NotebookWidget::NotebookWidget(HWND window, QWidget* parent)
    : QWidget(parent), MirrorWidget(window), tabs(new NotebookTabs(this)) {
    // The second argument converts to MirrorWidget*, whose address can differ from the QWidget's;
    // mirrorOf casts the stored number back to exactly that type.
    tagWidget(this, this);
    setFocusProxy(tabs);
    QObject::connect(tabs, &QTabBar::currentChanged, this, [this](int index) { tabChosen(index); });
}

void NotebookWidget::tabChosen(int index) {
    // The index is -1 when the bar has no current tab.
    if (updating || index < 0)
        return;
    const HWND book = handle;
    // The action runs later, so it captures the handle and the index by value and not the widget.
    postInput(book, [book, index] { inputSelect(book, index, true); });
}

void NotebookWidget::showState(const ControlView&) {
    showTabs();
    showPageArea();
}

void NotebookWidget::showTabs() {
    // Adding, removing and selecting tabs below must not come back as a choice of the person.
    const QSignalBlocker block(tabs);
    updating = true;
    const std::vector<ULONG> pages = pagesOf(handle);
    // Tabs are reused: only the difference in number is removed or added at the end, and the loop
    // below rewrites every text.
    while (tabs->count() > int(pages.size()))
        tabs->removeTab(tabs->count() - 1);
    while (tabs->count() < int(pages.size()))
        tabs->addTab(QString());
    const ULONG top = query(handle, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_TOP, 0));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        tabs->setTabText(int(i), plainText(tabTextOf(handle, pages[i])));
        if (pages[i] == top)
            tabs->setCurrentIndex(int(i));
    }
    const ULONG size = query(handle, BKM_QUERYDIMENSIONS, 0, MPFROMSHORT(BKA_MAJORTAB));
    tabs->setTabSize(SHORT1FROMMR(MRFROMLONG(size)), SHORT2FROMMR(MRFROMLONG(size)));
    updating = false;
}

void NotebookWidget::showPageArea() {
    SWP pos{};
    WinQueryWindowPos(handle, &pos);
    // Starts as the whole book, and the message turns it into the page's rectangle in place.
    RECTL page{0, 0, pos.cx, pos.cy};
    WinSendMsg(handle, BKM_CALCPAGERECT, MPFROMP(&page), MPFROMLONG(TRUE));
    // The model counts y upwards from the bottom edge, Qt downwards from the top: in a book 200
    // high, a yTop of 170 becomes 30.
    area = QRect(int(page.xLeft), int(pos.cy - page.yTop), int(page.xRight - page.xLeft),
                 int(page.yTop - page.yBottom));
    pageColour = pageColourOf(handle, palette());
    // The space above the page less the margin below it: with a height of 200, yTop 170 and
    // yBottom 5, the strip is 25 high.
    const int stripHeight = std::max(0, int(pos.cy - page.yTop) - int(page.yBottom));
    tabs->setGeometry(0, 0, width(), stripHeight);
    update();
}

void NotebookWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The tab strip spans the widget's width, so it must be placed again too.
    showPageArea();
}

void NotebookWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame reaches up under the tabs, so that the tab on top opens into its page.
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, tabs);
    const int frameTop = std::max(0, tabs->height() - overlap);
    frame.rect = QRect(0, frameTop, width(), height() - frameTop);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = tabs->sizeHint();
    frame.tabBarRect = QRect(QPoint(0, 0), tabs->sizeHint());
    // The tab bar sits at 0,0 of this widget, so its tab rectangles need no translation.
    frame.selectedTabRect = tabs->tabRect(tabs->currentIndex());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    // Filled last, since the style's frame also covers the page area.
    painter.fillRect(area, pageColour.isValid() ? pageColour : palette().color(QPalette::Base));
}
