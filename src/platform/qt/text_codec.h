// Texts of the window model are UTF-8 (the language modules' texts say so with their code
// page word); only the screen decodes them for display and encodes what the person types,
// always as UTF-8, so that the locale (LANG=C, a Latin-1 locale) never changes what shows. A
// model text that is not valid UTF-8 (a file name is bytes) shows each byte outside a valid
// character as "\xE9", visibly, while the model keeps the bytes exact (field_text.h maps a
// person's edits back to them).
#pragma once

#include <QString>
#include <string>
#include <string_view>

// How a byte that is not part of a valid UTF-8 character shows: "\xE9".
QString escapedByte(unsigned char byte);

QString displayText(std::string_view bytes);

inline std::string modelText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// A model text with "~" before its mnemonic as a Qt text with "&" (a literal "&" doubled).
inline QString mnemonicText(const std::string& bytes) {
    QString text = displayText(bytes);
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    const qsizetype tilde = text.indexOf(QLatin1Char('~'));
    if (tilde >= 0)
        text[tilde] = QLatin1Char('&');
    return text;
}

// The text without its mnemonic marker, for widgets that show no mnemonics.
inline QString plainText(const std::string& bytes) {
    QString text = displayText(bytes);
    const qsizetype tilde = text.indexOf(QLatin1Char('~'));
    if (tilde >= 0)
        text.remove(tilde, 1);
    return text;
}
