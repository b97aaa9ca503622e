/*
 * Turns help panels into HTML, maps panel ids to link addresses and back, and searches panels for
 * words. helpPanelHtml writes the title, then blockHtml picks the tags for each block by its kind
 * and leaves the text to runsHtml. Help text is escaped before tags go around it, so markup
 * characters in it show as plain characters.
 */
#include "platform/qt/help_html.h"

#include <QRegularExpression>

namespace {

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString runsHtml(const HelpText& text) {
    QString html;
    for (const HelpRun& run : text) {
        const QString escaped = utf8(run.text).toHtmlEscaped();
        switch (run.kind) {
        case HelpRunKind::strong:
            html += QStringLiteral("<b>%1</b>").arg(escaped);
            break;
        case HelpRunKind::code:
            html += QStringLiteral("<code>%1</code>").arg(escaped);
            break;
        case HelpRunKind::link:
            // Both values go in with one call, so a run's text that holds %1 is not filled in
            // again.
            html += QStringLiteral("<a href=\"%1\">%2</a>").arg(helpLink(run.target), escaped);
            break;
        default:
            html += escaped;
        }
    }
    return html;
}

QString listHtml(const HelpBlock& block, const char* tag) {
    QString html = QStringLiteral("<%1>").arg(QLatin1String(tag));
    for (const HelpText& item : block.items)
        html += QStringLiteral("<li>%1</li>").arg(runsHtml(item));
    return html + QStringLiteral("</%1>").arg(QLatin1String(tag));
}

QString tableHtml(const HelpBlock& block) {
    QString html = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\" "
        "style=\"border-collapse: collapse; border-style: solid; border-color: #a0a0a0; "
        "margin-top: 6px; margin-bottom: 8px;\">");
    // A column count of 0 becomes 1, since the remainders below divide by it.
    const std::size_t columns = block.columns ? block.columns : 1;
    for (std::size_t i = 0; i < block.items.size(); ++i) {
        // The first row is the header: with 3 columns, items 0 to 2 become header cells, and rows
        // open at items 0 and 3 and close at 2 and 5.
        const bool header = i < columns;
        if (i % columns == 0)
            html += QStringLiteral("<tr>");
        const QString cell = header
                                 ? QStringLiteral("<th align=\"left\" bgcolor=\"#e8e8e8\">%1</th>")
                                 : QStringLiteral("<td>%1</td>");
        html += cell.arg(runsHtml(block.items[i]));
        if (i % columns == columns - 1)
            html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// Kinds other than the lists and the table read only the first item, so their blocks must hold at
// least one.
QString blockHtml(const HelpBlock& block) {
    switch (block.kind) {
    case HelpBlockKind::heading:
        return QStringLiteral("<h2>%1</h2>").arg(runsHtml(block.items.front()));
    case HelpBlockKind::subheading:
        return QStringLiteral("<h3>%1</h3>").arg(runsHtml(block.items.front()));
    case HelpBlockKind::bullets:
        return listHtml(block, "ul");
    case HelpBlockKind::numbered:
        return listHtml(block, "ol");
    case HelpBlockKind::table:
        return tableHtml(block);
    default:
        return QStringLiteral("<p>%1</p>").arg(runsHtml(block.items.front()));
    }
}

} // namespace

QString helpLink(USHORT panel) {
    return QStringLiteral("panel:%1").arg(panel);
}

USHORT panelOfHelpLink(const QString& href) {
    if (!href.startsWith(QLatin1String("panel:")))
        return 0;
    bool ok = false;
    // The id starts after the six characters of the prefix: panel:12 gives 12, while panel:70000
    // does not fit a USHORT and gives 0.
    const uint id = href.mid(6).toUInt(&ok);
    return ok && id <= 0xFFFF ? USHORT(id) : 0;
}

QString helpPanelHtml(const HelpPanel& panel, bool showId) {
    QString title = utf8(panel.title).toHtmlEscaped();
    // The title goes in last, so a percent sign and digit in it are not taken for a placeholder.
    if (showId)
        title = QStringLiteral("%1 &nbsp; %2").arg(panel.id).arg(title);
    QString html = QStringLiteral("<h1>%1</h1>").arg(title);
    for (const HelpBlock& block : panel.blocks)
        html += blockHtml(block);
    return html;
}

QStringList helpSearchWords(const QString& text) {
    // Dropping empty parts keeps blank text from yielding an empty word, which every panel would
    // contain.
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

std::vector<USHORT> searchHelp(const HelpLibrary& library, const QStringList& words) {
    std::vector<USHORT> found;
    if (words.isEmpty())
        return found;
    for (const HelpPanel& panel : library.panels) {
        const QString text = utf8(helpPanelText(panel));
        bool all = true;
        for (const QString& word : words)
            all = all && text.contains(word, Qt::CaseInsensitive);
        if (all)
            found.push_back(panel.id);
    }
    return found;
}
