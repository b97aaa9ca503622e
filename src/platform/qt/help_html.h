// Help panels for the screen: a panel as rich text for the viewer, and the search over panels
// (internal to the screen driver).
#pragma once

#include "platform/pm/help/help_library.h"

#include <QString>
#include <QStringList>
#include <vector>

// Links in the rich text lead to "panel:ID".
QString helpLink(USHORT panel);
// The panel id a link of helpPanelHtml leads to, or 0.
USHORT panelOfHelpLink(const QString& href);

// The panel as HTML for a QTextBrowser: its title as the top heading (after its id when
// showId), headings, paragraphs, lists and tables, strong and typed text, links.
QString helpPanelHtml(const HelpPanel& panel, bool showId);

// The words of a search text (split at white space).
QStringList helpSearchWords(const QString& text);
// The panels (in contents order) whose title or text holds every one of the words, ignoring
// letter case; none for no words.
std::vector<USHORT> searchHelp(const HelpLibrary& library, const QStringList& words);
