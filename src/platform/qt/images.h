// Images of the model (bitmaps of the executable's resources, loaded pointers and icons) as
// Qt pixmaps.
#pragma once

#include "platform/os2types.h"
#include "platform/pm/templates.h"

#include <QImage>
#include <QPixmap>
#include <optional>
#include <string>

QImage qtImage(const RgbaImage& image);
// The resource id of a text "#12", or nothing.
std::optional<ULONG> resourceIdOf(const std::string& text);
// Bitmap id of the executable's resources (module 0); a null pixmap when missing or damaged.
QPixmap bitmapPixmap(ULONG id);
// The image of a loaded pointer or icon; a null pixmap for a system pointer or a bad handle.
QPixmap pointerPixmap(HPOINTER pointer);
