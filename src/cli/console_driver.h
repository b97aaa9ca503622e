// The driver of tarvo-cli: no screen and no person; message boxes go to standard error.
#pragma once

#include "platform/pm/driver.h"

class ConsoleDriver : public Driver {
public:
    // Prints "CAPTION: TEXT" on standard error (the text alone when the caption is empty) and
    // answers as a person who cannot be asked would: OK for a box with one button, else the
    // button that changes nothing (Cancel, No, Abort).
    ULONG messageBox(HWND owner, const std::string& text, const std::string& caption, ULONG id,
                     ULONG style) override;
};
