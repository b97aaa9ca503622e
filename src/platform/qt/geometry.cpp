/*
 * Flips the y axis between the two systems: at parentHeight 100, model y 10 with cy 20 becomes y
 * 70.
 */
#include "platform/qt/geometry.h"

QtRect toQtRect(const ModelRect& rect, int parentHeight) {
    return {int(rect.x), int(parentHeight - (rect.y + rect.cy)), int(rect.cx), int(rect.cy)};
}

ModelRect toModelRect(const QtRect& rect, int parentHeight) {
    return {rect.x, LONG(parentHeight - (rect.y + rect.height)), rect.width, rect.height};
}
