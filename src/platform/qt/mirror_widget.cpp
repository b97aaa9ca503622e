/*
 * Keeps the address of a mirror in a dynamic property of its widget and finds it again by climbing
 * an object's parents.
 */
#include "platform/qt/mirror_widget.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* MirrorProperty = "tarvoMirror";
}

void tagWidget(QWidget* widget, MirrorWidget* mirror) {
    widget->setProperty(MirrorProperty, QVariant::fromValue(reinterpret_cast<quintptr>(mirror)));
}

MirrorWidget* mirrorOf(const QObject* object) {
    for (; object != nullptr; object = object->parent()) {
        const QVariant tag = object->property(MirrorProperty);
        if (tag.isValid())
            return reinterpret_cast<MirrorWidget*>(tag.value<quintptr>());
        // An untagged window ends the climb, so a dialog is not taken for its mirrored parent.
        if (object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow())
            return nullptr;
    }
    return nullptr;
}
