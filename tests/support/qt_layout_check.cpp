/*
 * Walks the window tree below a given window and turns each layout fault into a line of text.
 * checkLayout creates the report and lends it to a Checker, whose checkChildren sorts the children
 * of one window into missing, hidden and shown. It measures each shown one on its own and against
 * its parent's area, compares the shown ones in pairs, and then calls itself for each of them.
 * Sizes are read from the live widgets, so the result holds only for the geometry, font and style
 * they have at the time of the call.
 */
#include "support/qt_layout_check.h"

#include "platform/pm/pmwin.h"
#include "platform/pm/window_class.h"
#include "platform/qt/notebook_widget.h"
#include "platform/qt/qt_driver_class.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {

// Names a control by id and text for a problem line. The buffer starts empty and holds 299 bytes
// and the terminator, so a longer text appears cut.
std::string describe(HWND control) {
    char text[300] = "";
    WinQueryWindowText(control, sizeof text, text);
    return "control " + std::to_string(WinQueryWindowUShort(control, QWS_ID)) + " \"" + text + "\"";
}

std::string size(int pixels) {
    return std::to_string(pixels) + " pixels";
}

// The width a push button's text needs with the style's margins: its size hint, but not the
// smallest width the style gives every button with a text (80 pixels in Fusion), which a
// short "OK" does not need.
int pushButtonNeeds(QPushButton* button) {
    // The ampersand marks the mnemonic and is not drawn as a character, so it must not add to the
    // measured width.
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    const QStyle* style = button->style();
    const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                        2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) +
                        2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, button);
    // With a text of 20 pixels, margins of 16 and a hint of 80, the result is 36. The result never
    // exceeds the hint.
    return std::min(button->sizeHint().width(),
                    button->fontMetrics().horizontalAdvance(text) + margins);
}

// What the text of the widget needs and does not get, or "" when it fits.
std::string clipping(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        // A wrapping label can trade width for lines, so its present width is taken as given and
        // the height is what may run short.
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            return needed > label->height()
                       ? "needs " + size(needed) + " of height, has " + size(label->height())
                       : std::string();
        }
        const int needed = label->sizeHint().width();
        return needed > label->width() ? "needs " + size(needed) + ", has " + size(label->width())
                                       : std::string();
    }
    int needed = 0;
    // QPushButton is tested first because it is a QAbstractButton too, and the later branch would
    // demand the style's smallest width. A widget that matches no branch keeps 0 and so is never
    // reported as clipped.
    if (auto* push = qobject_cast<QPushButton*>(widget))
        needed = push->text().isEmpty() ? 0 : pushButtonNeeds(push);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        needed = button->text().isEmpty() ? 0 : button->sizeHint().width();
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        needed = group->fontMetrics().horizontalAdvance(group->title());
    else if (auto* notebook = dynamic_cast<NotebookWidget*>(widget))
        needed = notebook->tabBar()->sizeHint().width();
    return needed > widget->width() ? "needs " + size(needed) + ", has " + size(widget->width())
                                    : std::string();
}

bool isGroupFrame(HWND window) {
    // The low four bits of a static's style hold its kind. The mask drops the other style flags,
    // which would make the comparison fail.
    return windowClassName(window) == WC_STATIC && (windowStyle(window) & 0x000F) == SS_GROUPBOX;
}

class Checker {
public:
    Checker(QtDriver& driver, LayoutReport& report) : driver(driver), report(report) {}

    // The shown children of window, each alone, then every pair of them, then what they hold.
    void checkChildren(HWND window) {
        QWidget* area = driver.widgetOf(window);
        // The controls of a frame are placed in its client widget, so their geometry has to be
        // compared with that area and not with the whole frame.
        if (auto* frame = dynamic_cast<FrameWidget*>(area))
            area = frame->client();
        std::vector<HWND> shown;
        for (HWND child : childrenOf(window)) {
            QWidget* widget = driver.widgetOf(child);
            if (widget == nullptr) {
                ++report.missing;
                continue;
            }
            // Visibility is asked relative to the top window, so a control still counts as shown
            // when only that window itself is not on the screen.
            if (!widget->isVisibleTo(widget->window())) {
                ++report.hidden;
                continue;
            }
            ++report.checked;
            shown.push_back(child);
            checkOne(child, widget, area);
        }
        // Missing and hidden children were never added to shown, so the overlap check can use
        // widgetOf without a null test, and whatever lies below them is neither counted nor
        // checked.
        checkOverlaps(shown);
        for (HWND child : shown)
            checkChildren(child);
    }

private:
    void checkOne(HWND child, QWidget* widget, QWidget* area) {
        if (const std::string clipped = clipping(widget); !clipped.empty())
            report.problems.push_back(describe(child) + " " + clipped);
        // Both rectangles are in the coordinates of the area. In an area 200 pixels wide, a
        // control at x 150 may be 50 wide, while 51 is reported.
        if (area != nullptr && !area->rect().contains(widget->geometry()))
            report.problems.push_back(describe(child) + " reaches outside its window");
    }

    void checkOverlaps(const std::vector<HWND>& shown) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const QRect a = driver.widgetOf(shown[i])->geometry();
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const QRect b = driver.widgetOf(shown[j])->geometry();
                // A group frame is a sibling of the controls it surrounds, so intersecting them is
                // normal as long as it contains them completely. A control that crosses the
                // frame's edge is still reported.
                const bool framed = (isGroupFrame(shown[i]) && a.contains(b)) ||
                                    (isGroupFrame(shown[j]) && b.contains(a));
                if (a.intersects(b) && !framed)
                    report.problems.push_back(describe(shown[i]) + " overlaps " +
                                              describe(shown[j]));
            }
        }
    }

    QtDriver& driver;
    LayoutReport& report;
};

} // namespace

// The window passed in is only the starting point: it is not measured or counted itself.
LayoutReport checkLayout(QtDriver& driver, HWND window) {
    LayoutReport report;
    Checker(driver, report).checkChildren(window);
    return report;
}
