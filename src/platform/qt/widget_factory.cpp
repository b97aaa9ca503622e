// The widget of each kind of window.
#include "platform/pm/pmwin.h"
#include "platform/pm/window_class.h"
#include "platform/qt/container_widget.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/notebook_widget.h"
#include "platform/qt/widgets.h"

namespace {
// Chooses by the low four bits of the style, so other style bits set on the window don't affect
// the choice. A kind without a case here shows as text.
QWidget* staticWidget(HWND window, QWidget* container) {
    const ULONG kind = windowStyle(window) & 0x000F;
    switch (kind) {
    case SS_GROUPBOX:
        return new GroupFrame(window, container);
    case SS_BITMAP:
        return new ImageLabel(window, container, false);
    case SS_ICON:
    case SS_SYSICON:
        return new ImageLabel(window, container, true);
    case SS_FGNDRECT:
    case SS_HALFTONERECT:
    case SS_BKGNDRECT:
    case SS_FGNDFRAME:
    case SS_HALFTONEFRAME:
    case SS_BKGNDFRAME:
        // Six kinds share this class, so the kind goes along to tell them apart.
        return new RectangleWidget(window, container, kind);
    default:
        return new TextLabel(window, container);
    }
}

// The automatic and plain variants of a style get the same widget class; a style not listed
// becomes a push button.
QWidget* buttonWidget(HWND window, QWidget* container) {
    switch (windowStyle(window) & BS_PRIMARYSTYLES) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return new CheckBox(window, container);
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return new RadioButton(window, container);
    default:
        return new PushButton(window, container);
    }
}
} // namespace

// Called by WindowMirror::visit only while a window has no entry, so a later style change updates
// the existing widget and doesn't choose another class.
QWidget* createMirrorWidget(HWND window, QWidget* container) {
    const std::string className = windowClassName(window);
    // Must precede the container test, or a menu without a container would become a frame. On
    // nullptr, visit also skips the menu's children.
    if (className == WC_MENU)
        return nullptr;
    // Without a container the class no longer matters: even a WC_BUTTON window gets a frame.
    if (container == nullptr)
        return new FrameWidget(window);
    if (className == WC_STATIC)
        return staticWidget(window, container);
    if (className == WC_BUTTON)
        return buttonWidget(window, container);
    if (className == WC_ENTRYFIELD)
        return new EntryField(window, container);
    if (className == WC_COMBOBOX)
        return new ComboBox(window, container);
    if (className == WC_LISTBOX)
        return new ListBox(window, container);
    if (className == WC_SPINBUTTON)
        return new SpinButton(window, container);
    if (className == WC_NOTEBOOK)
        return new NotebookWidget(window, container);
    if (className == WC_CONTAINER)
        return new ContainerTable(window, container);
    // An unlisted class still needs a widget, since nullptr would end the walk before its
    // children.
    return new PlainWindow(window, container);
}

// A cast across to the second base class, which needs the run-time type; a null widget gives
// nullptr.
MirrorWidget* mirrorPart(QWidget* widget) {
    return dynamic_cast<MirrorWidget*>(widget);
}
