// What a person would see wrong in the layout of a window on the Qt screen, measured with the
// screen's own font: a text wider than its control (or, when it wraps, taller), a control that
// reaches outside the window that holds it, two shown controls that overlap (a control inside a
// group frame is not an overlap), and notebook tabs wider than their notebook. The check goes
// into the windows inside the controls too: the page on top of a notebook and its controls.
#pragma once

#include "platform/os2types.h"

#include <string>
#include <vector>

class QtDriver;

struct LayoutReport {
    std::vector<std::string> problems; // one line each, naming the controls by id and text
    int checked = 0;                   // shown controls looked at
    int hidden = 0;                    // controls not shown (a hidden page, a hidden panel)
    int missing = 0;                   // windows the screen shows no widget for
};

// Looks at the children of window (a dialog on the screen) as the driver shows them now.
LayoutReport checkLayout(QtDriver& driver, HWND window);
