// The toolbar of the real main window on the Qt screen driver (offscreen): each button shows
// the executable's bitmap of its command and the command's menu text as its tooltip, and is
// greyed out with its command.
#include "platform/dos/executable_resources.h"
#include "platform/dos/module.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/images.h"
#include "platform/qt/qt_driver_class.h"
#include "qt_screen_run.h"

#include <QPushButton>
#include <QTextDocumentFragment>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Shown {
    USHORT command;
    bool found = false;
    bool sameImage = false; // the icon is the bitmap of the command
    QSize iconSize;
    QString tooltip; // as the person reads it
    bool enabled = false;
};
std::vector<Shown> shown;

// The toolbar's commands with their bitmaps, and the tooltips of the English module.
struct Expected {
    USHORT command;
    ULONG bitmap;
    const char* tooltip;
    bool enabled; // with one untagged file listed
};
const Expected Buttons[] = {
    {2, 2, "Add files (Ctrl+O)", true},
    {3, 8, "Save tag (Ctrl+S)", true},
    {31, 10, "Previous file (Ctrl+P)", false},
    {30, 9, "Next file (Ctrl+N)", false},
    {4, 12, "Remove tag (Ctrl+R)", false},
    {28, 7, "Settings", true},
    {5, 17, "About Tarvo", true},
};

void lookAtToolbar(HWND main) {
    QtDriver* driver = runningQtDriver();
    if (main == 0 || driver == nullptr)
        return;
    driver->flush();
    HWND toolbar = WinWindowFromID(main, 90);
    for (const Expected& button : Buttons) {
        Shown seen;
        seen.command = button.command;
        auto* widget =
            dynamic_cast<QPushButton*>(driver->widgetOf(WinWindowFromID(toolbar, button.command)));
        if (widget != nullptr) {
            seen.found = widget->isVisible();
            const QImage icon = widget->icon().pixmap(16, 16).toImage();
            const QImage bitmap = bitmapPixmap(button.bitmap).toImage();
            seen.sameImage = !bitmap.isNull() && icon.convertToFormat(QImage::Format_ARGB32) ==
                                                     bitmap.convertToFormat(QImage::Format_ARGB32);
            seen.iconSize = widget->iconSize();
            seen.tooltip = QTextDocumentFragment::fromHtml(widget->toolTip()).toPlainText();
            seen.enabled = widget->isEnabled();
        }
        shown.push_back(seen);
    }
    inputClose(main);
}

TEST(QtToolbar, ShowsTheBitmapsOfItsCommandsWithTheirMenuTextsAsTooltips) {
    ASSERT_EQ(registerExecutableResources(executableResources, executableResourcesSize), NO_ERROR);
    fs::path root = makeScreenTestRoot("tarvo-qt-toolbar");
    fs::create_directories(root / "music");
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/mpeg1_l3_joint.mp3",
                  root / "music" / "a.mp3");
    ASSERT_TRUE(runMainWindowOnScreen(root, root / "music", lookAtToolbar));
    ASSERT_EQ(shown.size(), std::size(Buttons));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(Buttons[i].tooltip);
        EXPECT_TRUE(shown[i].found);
        EXPECT_TRUE(shown[i].sameImage);
        EXPECT_EQ(shown[i].iconSize, QSize(16, 16));
        EXPECT_EQ(shown[i].tooltip.toStdString(), Buttons[i].tooltip);
        EXPECT_EQ(shown[i].enabled, Buttons[i].enabled);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace
