/*
 * Decodes valid UTF-8 in one go; otherwise walks the bytes, copying runs of valid characters and
 * escaping each byte between them.
 */
#include "platform/qt/text_codec.h"

#include "platform/codepage/utf8.h"

QString escapedByte(unsigned char byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    QString text = QStringLiteral("\\x");
    text += QLatin1Char(digits[byte >> 4]);
    text += QLatin1Char(digits[byte & 0xF]);
    return text;
}

QString displayText(std::string_view bytes) {
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    QString text;
    std::size_t run = 0; // start of the valid characters not yet added
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8CharacterLength(bytes.substr(i));
        if (n > 0) {
            i += n;
            continue;
        }
        text += QString::fromUtf8(bytes.data() + run, qsizetype(i - run));
        text += escapedByte(static_cast<unsigned char>(bytes[i]));
        // The next run starts after the escaped byte: for "a", 0xE9, "b" the text gets "a" and
        // "\xE9", and run is 2, where "b" starts.
        run = ++i;
    }
    text += QString::fromUtf8(bytes.data() + run, qsizetype(bytes.size() - run));
    return text;
}
