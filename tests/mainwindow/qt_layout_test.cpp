// The main window on the Qt screen driver with the screen's own font metrics: no text of a
// label, button or check box is wider than its control, and no two visible controls outside
// the stream panel overlap.
#include "base/globals.h"
#include "mainwindow/application.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/window_class.h"
#include "platform/qt/qt_driver_class.h"
#include "qt_screen_run.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr USHORT PanelFrame = 69;

std::vector<std::string> problems;
int checked = 0;
int missing = 0;
int hidden = 0;

std::string describe(HWND control) {
    char text[300] = "";
    WinQueryWindowText(control, sizeof text, text);
    return "control " + std::to_string(WinQueryWindowUShort(control, QWS_ID)) + " \"" + text + "\"";
}

// The width the control's text needs on the screen, or 0 for controls without such a text.
int neededWidth(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().isEmpty() ? 0 : label->sizeHint().width();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->fontMetrics().horizontalAdvance(group->title());
    return 0;
}

void checkLayout(HWND main) {
    auto* driver = dynamic_cast<QtDriver*>(currentDriver());
    if (driver == nullptr) {
        problems.push_back("the Qt driver is not installed");
        return;
    }
    std::vector<HWND> shown;
    for (HWND child : childrenOf(main)) {
        QWidget* widget = driver->widgetOf(child);
        if (widget == nullptr) {
            ++missing;
            continue;
        }
        if (!widget->isVisibleTo(widget->window())) {
            ++hidden;
            continue;
        }
        shown.push_back(child);
        ++checked;
        int needed = neededWidth(widget);
        if (needed > widget->width())
            problems.push_back(describe(child) + " needs " + std::to_string(needed) +
                               " pixels, has " + std::to_string(widget->width()));
    }
    SWP panel = {};
    WinQueryWindowPos(WinWindowFromID(main, PanelFrame), &panel);
    auto inPanel = [&](const QRect& r) {
        return r.left() >= panel.x && r.right() < panel.x + panel.cx;
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        QRect a = driver->widgetOf(shown[i])->geometry();
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            QRect b = driver->widgetOf(shown[j])->geometry();
            bool panelPart = WinQueryWindowUShort(shown[i], QWS_ID) == PanelFrame ||
                             WinQueryWindowUShort(shown[j], QWS_ID) == PanelFrame;
            if (a.intersects(b) && !(panelPart && inPanel(a) && inPanel(b)))
                problems.push_back(describe(shown[i]) + " overlaps " + describe(shown[j]));
        }
    }
}

// Looks at the running main window once, then closes it.
void checkThenClose(HWND main) {
    if (main != 0) {
        checkLayout(main);
        WinPostMsg(main, WM_CLOSE, 0, 0);
    }
}

TEST(QtMainWindowLayout, NoTextIsClippedAndNoControlsOverlapOnTheScreen) {
    fs::path root = makeScreenTestRoot("tarvo-qt-layout");
    fs::create_directories(root / "music");
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/tag_full_title.mp3",
                  root / "music" / "A rather long name of a song by a band.mp3");
    ASSERT_TRUE(runMainWindowOnScreen(root, root / "music", checkThenClose));
    EXPECT_GT(checked, 40) << missing << " without a widget, " << hidden << " hidden";
    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace
