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

bool endsPart(QChar c) {
    return c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// A word too wide for a line: broken after each of its parts, and inside a part only when the
// part alone is too wide.
QString brokenWord(const QString& word, const QFontMetrics& metrics, int width) {
    QString out;
    qsizetype from = 0;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const bool last = i + 1 == word.size();
        if (!last && !endsPart(word[i]))
            continue;
        const QString part = word.mid(from, i + 1 - from);
        if (from > 0)
            out += QChar(WrapAnywhere);
        out += metrics.horizontalAdvance(part.trimmed()) > width ? brokenAnywhere(part) : part;
        from = i + 1;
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
        out += metrics.horizontalAdvance(piece.trimmed()) > width
                   ? brokenWord(piece, metrics, width)
                   : piece;
        from = to;
    }
    return out;
}
