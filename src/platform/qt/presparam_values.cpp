/*
 * Converts fonts between three forms: the text held in a presentation parameter, its parts in a
 * FontSpec, and a QFont. Reading goes from parseFontText to qtFont, writing from fontSpecOf to
 * fontText. A generic face is replaced by a family of this system on the way to Qt, so the way
 * back gives that family's name and not the face first asked for.
 */
#include "platform/qt/presparam_values.h"

#include "platform/decimal_text.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
struct GenericFace {
    const char* face;
    QFont::StyleHint hint;
};
// Faces of the platform's own fonts, compared without case.
constexpr GenericFace GenericFaces[] = {
    {"Helv", QFont::SansSerif},       {"Helvetica", QFont::SansSerif},
    {"WarpSans", QFont::SansSerif},   {"System Proportional", QFont::SansSerif},
    {"Tms Rmn", QFont::Serif},        {"Times New Roman", QFont::Serif},
    {"Courier", QFont::Monospace},    {"System Monospaced", QFont::Monospace},
    {"System VIO", QFont::Monospace},
};

// Nothing means that the face is not in the table and is to be looked up by its own name.
std::optional<QFont::StyleHint> genericHint(const std::string& face) {
    for (const GenericFace& g : GenericFaces) {
        if (QString::fromLatin1(g.face).compare(QString::fromLocal8Bit(face),
                                                Qt::CaseInsensitive) == 0)
            return g.hint;
    }
    return std::nullopt;
}

QFont genericFont(QFont::StyleHint hint) {
    if (hint == QFont::Monospace)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The hint guides Qt's choice of a substitute where no family has this name.
    QFont font(hint == QFont::Serif ? QStringLiteral("Serif") : QStringLiteral("Sans Serif"));
    font.setStyleHint(hint);
    return font;
}
} // namespace

std::optional<FontSpec> parseFontText(const std::string& text) {
    const std::size_t dot = text.find('.');
    // The first dot ends the size, so a face may hold dots itself; a text that starts with a dot
    // has no size.
    if (dot == std::string::npos || dot == 0)
        return std::nullopt;
    FontSpec spec;
    std::optional<std::uint32_t> points =
        parseDigits(std::string_view(text).substr(0, dot), INT32_MAX);
    if (!points || *points == 0)
        return std::nullopt;
    // The limit given to parseDigits keeps this cast within the range of int.
    spec.points = int(*points);
    std::string rest = text.substr(dot + 1);
    // Attributes follow the face, each after a dot.
    for (const char* attribute : {".Italic", ".Bold", ".Italic"}) {
        // Italic is tried on both sides of Bold, so either order is read: "Helv.Bold.Italic" loses
        // Italic, then Bold; "Helv.Italic.Bold" loses Bold, then Italic on the last pass.
        const std::string suffix = attribute;
        // Strictly longer, so that at least one character is left for the face.
        if (rest.size() > suffix.size() &&
            rest.compare(rest.size() - suffix.size(), suffix.size(), suffix) == 0) {
            (suffix == ".Bold" ? spec.bold : spec.italic) = true;
            rest.resize(rest.size() - suffix.size());
        }
    }
    if (rest.empty())
        return std::nullopt;
    spec.face = rest;
    return spec;
}

std::string fontText(const FontSpec& spec) {
    std::string text = std::to_string(spec.points) + "." + spec.face;
    if (spec.bold)
        text += ".Bold";
    if (spec.italic)
        text += ".Italic";
    return text;
}

QFont qtFont(const FontSpec& spec) {
    std::optional<QFont::StyleHint> hint = genericHint(spec.face);
    QFont font = hint ? genericFont(*hint) : QFont(QString::fromLocal8Bit(spec.face));
    font.setPointSize(spec.points);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

FontSpec fontSpecOf(const QFont& font) {
    FontSpec spec;
    // pointSize() is -1 for a font sized in pixels; 10 stands in, since parseFontText refuses a
    // size that is not above 0.
    spec.points = font.pointSize() > 0 ? font.pointSize() : 10;
    spec.face = font.family().toLocal8Bit().toStdString();
    spec.bold = font.bold();
    spec.italic = font.italic();
    return spec;
}
