// What the help manager asks of the driver's help viewer (Driver::showHelp).
#pragma once

#include "platform/os2types.h"
#include "platform/pm/help/help_library.h"
#include "platform/pm/help/help_viewer_texts.h"

#include <memory>
#include <string>

enum class HelpView {
    panel,    // the panel `panel`
    index,    // every panel title, sorted, with a filter
    contents, // the contents tree
};

struct HelpRequest {
    HWND instance = 0;  // the help instance: one viewer each, raised when asked again
    HWND requester = 0; // the window help was asked for (the viewer opens beside it), or 0
    std::string title;  // the viewer's title (HELPINIT)
    std::shared_ptr<const HelpLibrary> library; // never null; shared with the instance
    HelpView view = HelpView::panel;
    USHORT panel = 0;          // HelpView::panel: the panel to show (one the library has)
    USHORT keysPanel = 0;      // the keys panel the associated window names now; 0: none
    bool showPanelIds = false; // HELPINIT fShowPanelId
    HelpViewerTexts texts;     // the viewer's own texts (HM_SET_VIEWER_TEXT)
};
