/*
 * Cuts a text at its line break opportunities, measures each piece and puts the text together
 * again with zero-width spaces inside the pieces that are too wide.
 */
#include "platform/qt/message_box_text.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

namespace {

// The piece with a break opportunity between each two of its characters.
QString brokenAnywhere(const QString& piece) {
    QString out;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, piece);
    qsizetype from = 0;
    for (qsizetype to = graphemes.toNextBoundary(); to != -1; to = graphemes.toNextBoundary()) {
        // No break goes before the first character: "abc" gets two breaks, not three.
        if (from > 0)
            out += QChar(WrapAnywhere);
        out += piece.mid(from, to - from);
        from = to;
    }
    return out;
}

} // namespace

QString wrappableText(const QString& text, const QFontMetrics& metrics, int width) {
    if (text.contains(QChar(WrapAnywhere)))
        return text;
    QString out;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    for (qsizetype to = lines.toNextBoundary(); to != -1; to = lines.toNextBoundary()) {
        const QString piece = text.mid(from, to - from);
        // A piece carries the space that ends it; trimmed() leaves that out, so a word that just
        // fits is not broken.
        out += metrics.horizontalAdvance(piece.trimmed()) > width ? brokenAnywhere(piece) : piece;
        from = to;
    }
    return out;
}
