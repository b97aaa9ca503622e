// The one interface between the window model and the person: the headless driver for tests,
// the Qt driver for the screen and the console driver of tarvo-cli implement it.
#pragma once

#include <string>

#include "platform/os2types.h"

class Driver {
public:
    virtual ~Driver() = default;

    // Shows a modal message box and returns the button chosen (MBID_*).
    virtual ULONG messageBox(HWND owner, const std::string& text, const std::string& caption,
                             ULONG id, ULONG style) = 0;
};

// The driver in use; none until one is installed. The caller keeps ownership.
Driver* currentDriver();
void setCurrentDriver(Driver* driver);
