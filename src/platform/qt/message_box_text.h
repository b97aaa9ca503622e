// The text of a message box laid out so that all of it can be read: a piece that no line break
// may split (a long path without spaces) and that is wider than the box's text may wrap
// anywhere (internal to the screen driver).
#pragma once

#include <QString>

class QFontMetrics;

// The zero-width space put between the characters of such a piece: a place to break a line.
inline constexpr char16_t WrapAnywhere = 0x200B;

// text with WrapAnywhere between the characters (grapheme clusters) of every piece between
// two line break opportunities that is wider than `width` pixels in `metrics`. A text without
// such a piece, or that holds a WrapAnywhere of its own, comes back unchanged: every
// WrapAnywhere of the result is one of ours.
QString wrappableText(const QString& text, const QFontMetrics& metrics, int width);
