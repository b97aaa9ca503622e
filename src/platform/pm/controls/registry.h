// The registration function of each control class; register.cpp calls them all.
#pragma once

namespace controls {

void registerStatic();     // WC_STATIC: static text, and group frames (SS_GROUPBOX)
void registerButton();     // WC_BUTTON: push buttons, check boxes, radio buttons
void registerEntryField(); // WC_ENTRYFIELD
void registerComboBox();   // WC_COMBOBOX
void registerListBox();    // WC_LISTBOX
void registerSpinButton(); // WC_SPINBUTTON
void registerNotebook();   // WC_NOTEBOOK
void registerContainer();  // WC_CONTAINER

} // namespace controls
