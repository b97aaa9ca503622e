// Registers the control classes with the window model.
#include "platform/pm/controls/registry.h"
#include "platform/pm/window_class.h"

void registerControlClasses() {
    controls::registerStatic();
    controls::registerButton();
    controls::registerEntryField();
    controls::registerComboBox();
    controls::registerListBox();
    controls::registerSpinButton();
    controls::registerNotebook();
    controls::registerContainer();
}
