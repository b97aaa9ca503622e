// The text of a message box laid out so that all of it can be read: lines break between words,
// and a word wider than the box (a long path without spaces) is broken first between its parts,
// between any two characters only where a part alone is wider than the box (internal to the
// screen driver).
#pragma once

#include <QString>

class QFontMetrics;

// The zero-width space put between the parts or characters of such a word: a place to break.
inline constexpr char16_t WrapAnywhere = 0x200B;

// text with WrapAnywhere after each "_", "-" or "." of every word (piece between two line break
// opportunities) wider than `width` pixels in `metrics`, and between the characters (grapheme
// clusters) of a part of such a word that is still wider. A text without such a word, or that
// holds a WrapAnywhere of its own, comes back unchanged: every WrapAnywhere of the result is ours.
QString wrappableText(const QString& text, const QFontMetrics& metrics, int width);
