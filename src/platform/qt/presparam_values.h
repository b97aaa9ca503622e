// Presentation parameter values as the screen uses them: the colour number 0x00RRGGBB and
// font texts of the form "size.face" with optional ".Bold" and ".Italic" (as "10.Helv").
#pragma once

#include <QColor>
#include <QFont>
#include <optional>
#include <string>

struct FontSpec {
    int points = 0;
    std::string face;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

// The parts of a font text, or nothing when it has no size above 0 or no face.
std::optional<FontSpec> parseFontText(const std::string& text);
// The font text of the parts: "10.Helv", "12.Courier.Bold".
std::string fontText(const FontSpec& spec);

// The Qt font of a font text. Faces of the platform's own fonts map to the generic families
// (Helv and the system proportional fonts to sans-serif, Tms Rmn to serif, Courier and the
// system monospaced fonts to monospace); any other face is looked up by its name.
QFont qtFont(const FontSpec& spec);
// The font text of a Qt font (the family as its face).
FontSpec fontSpecOf(const QFont& font);

inline QColor qtColor(unsigned long rgb) {
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}
inline unsigned long rgbOf(const QColor& color) {
    return (unsigned long)((color.red() << 16) | (color.green() << 8) | color.blue());
}
