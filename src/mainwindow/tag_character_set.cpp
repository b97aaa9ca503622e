/*
 * Maps menu commands to code pages and back by a fixed offset, and brings the check marks in line
 * with the setting. Pages are compared by address, so both sides must refer to the same CodePage
 * objects.
 */
#include "mainwindow/tag_character_set.h"

#include "mainwindow/application.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/tag_fields.h"
#include "mainwindow/window_helpers.h"
#include "platform/codepage/code_pages.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/tag_codepage.h"

namespace {

USHORT commandOf(const CodePage& page) {
    return USHORT(mw::CmdTagCodePageFirst + codePageIndex(page));
}

} // namespace

bool isTagCharacterSetCommand(USHORT id) {
    return id >= mw::CmdTagCodePageFirst && id < mw::CmdTagCodePageFirst + codePages().size();
}

void chooseTagCharacterSet(Application& app, USHORT id) {
    // Keeps the index below inside codePages().
    if (!isTagCharacterSetCommand(id))
        return;
    const CodePage& page = codePages()[id - mw::CmdTagCodePageFirst];
    if (&page != &tagCodePageOf(*app.settings))
        changeTagCodePage(app, page);
    // Also runs when the page was already the chosen one, which sets the check marks anew.
    showTagCharacterSet(app);
}

void showTagCharacterSet(Application& app) {
    setTagFieldCodePage(app);
    const CodePage& chosen = tagCodePageOf(*app.settings);
    // Every page's item is set, checked or not, so the page chosen before loses its mark.
    for (const CodePage& page : codePages())
        setMenuItemAttr(app.mainWindow, commandOf(page), MIA_CHECKED, &page == &chosen);
}
