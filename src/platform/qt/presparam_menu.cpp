/*
 * Lets the person change the background colour or font of a window's top-level frame. The menu
 * only queues the choice with postInput, so the colour or font dialog opens when the driver runs
 * its queued actions, after the menu has closed. Each dialog starts from the frame's present
 * parameter, or from the application's own colour or font if there is none, and a cancelled dialog
 * sets nothing.
 */
#include "platform/qt/presparam_menu.h"

#include "platform/pm/pmwin.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/presparam_values.h"
#include "platform/qt/window_text.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QMenu>
#include <cstring>

namespace {
QWidget* activeParent() {
    return QApplication::activeWindow();
}

void chooseColour(HWND frame) {
    ULONG rgb = 0;
    QColor initial = QApplication::palette().color(QPalette::Window);
    // Only an answer of exactly the size of a ULONG counts as a colour; otherwise the palette's
    // colour stays.
    if (WinQueryPresParam(frame, PP_BACKGROUNDCOLOR, 0, nullptr, sizeof rgb, &rgb, 0) == sizeof rgb)
        initial = qtColor(rgb);
    const QColor chosen = QColorDialog::getColor(initial, activeParent());
    if (!chosen.isValid())
        return;
    rgb = ULONG(rgbOf(chosen));
    WinSetPresParam(frame, PP_BACKGROUNDCOLOR, sizeof rgb, &rgb);
}

void chooseFont(HWND frame) {
    char name[256] = {};
    QFont initial = QApplication::font();
    // The query is offered 255 of the 256 zeroed bytes, so the last one still ends the text.
    // strnlen then cuts at the first zero, whether or not length counts it.
    const ULONG length =
        WinQueryPresParam(frame, PP_FONTNAMESIZE, 0, nullptr, sizeof name - 1, name, 0);
    if (length > 0) {
        if (std::optional<FontSpec> spec = parseFontText(std::string(name, strnlen(name, length))))
            initial = qtFont(*spec);
    }
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, activeParent());
    if (!ok)
        return;
    const std::string text = fontText(fontSpecOf(chosen));
    // The size passed includes the terminating zero.
    WinSetPresParam(frame, PP_FONTNAMESIZE, ULONG(text.size() + 1),
                    const_cast<char*>(text.c_str()));
}
} // namespace

void showPresParamMenu(HWND window, const QPoint& globalPos) {
    const HWND frame = topLevelOf(window);
    if (frame == 0)
        return;
    QMenu menu;
    QAction* colour = menu.addAction(menuItemText(screenText(STX_COLOURITEM)));
    QAction* font = menu.addAction(menuItemText(screenText(STX_FONTITEM)));
    QAction* chosen = menu.exec(globalPos);
    // A menu closed without a choice returns nullptr, which matches neither item.
    if (chosen == colour)
        postInput(frame, [frame] { chooseColour(frame); });
    else if (chosen == font)
        postInput(frame, [frame] { chooseFont(frame); });
}
