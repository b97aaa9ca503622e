/*
 * Finds the model's images by resource id or pointer handle and copies their pixels into Qt
 * images. Both lookups give a null pixmap when there is nothing to show.
 */
#include "platform/qt/images.h"

#include "platform/decimal_text.h"
#include "platform/dos/module.h"
#include "platform/pm/driver.h"

QImage qtImage(const RgbaImage& image) {
    QImage result(int(image.width), int(image.height), QImage::Format_ARGB32);
    for (LONG row = 0; row < image.height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(int(row)));
        // The source rows follow one another without gaps: in an image 10 wide, row 2, column 3 is
        // pixel 23.
        for (LONG column = 0; column < image.width; ++column)
            line[column] = image.pixels[std::size_t(row * image.width + column)];
    }
    return result;
}

std::optional<ULONG> resourceIdOf(const std::string& text) {
    // A lone "#" has no digits to read, so at least two characters are needed; "#12" passes "12"
    // on.
    if (text.size() < 2 || text[0] != '#')
        return std::nullopt;
    return parseDigits(std::string_view(text).substr(1));
}

QPixmap bitmapPixmap(ULONG id) {
    PVOID data = nullptr;
    ULONG size = 0;
    if (DosGetResource(0, RT_BITMAP, id, &data) != NO_ERROR ||
        DosQueryResourceSize(0, RT_BITMAP, id, &size) != NO_ERROR)
        return {};
    std::optional<RgbaImage> image =
        decodeBitmap(ByteSpan(static_cast<const unsigned char*>(data), size));
    return image ? QPixmap::fromImage(qtImage(*image)) : QPixmap();
}

QPixmap pointerPixmap(HPOINTER pointer) {
    RgbaImage image;
    if (!pointerImageOf(pointer, image))
        return {};
    return QPixmap::fromImage(qtImage(image));
}
