// Rectangles between the window model (pixels from the parent's bottom left, y up) and Qt
// (pixels from the parent's top left, y down).
#pragma once

#include "platform/os2types.h"

struct QtRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const QtRect&) const = default;
};

struct ModelRect {
    LONG x = 0, y = 0, cx = 0, cy = 0;
    bool operator==(const ModelRect&) const = default;
};

// The Qt rectangle of a model rectangle inside a parent area parentHeight pixels high.
QtRect toQtRect(const ModelRect& rect, int parentHeight);
// The model rectangle of a Qt one; toModelRect(toQtRect(r, h), h) == r.
ModelRect toModelRect(const QtRect& rect, int parentHeight);
