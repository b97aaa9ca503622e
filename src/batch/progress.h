// What the main window shows while a long operation runs: the wait pointer, and a progress
// text in its title.
#pragma once

#include "platform/os2types.h"

#include <string>

// Shows the system wait pointer from construction; restores the pointer and the main window's
// title (the program's name, marked while the tag fields hold edits) that were shown before,
// at destruction.
class LongOperation {
public:
    explicit LongOperation(HWND mainWindow);
    ~LongOperation();
    LongOperation(const LongOperation&) = delete;
    LongOperation& operator=(const LongOperation&) = delete;

    // Sets the main window's title to string textId formatted with path.
    void progress(ULONG textId, const std::string& path);
    // Lets the screen show the window meanwhile and tells whether the operation is to go on:
    // false once the person asked to stop it (Esc), and from then on.
    bool goOn();
    bool stopped() const { return stopRequested; }

private:
    HWND mainWindow;
    bool stopRequested = false;
    HPOINTER previous;
    std::string previousTitle;
    ULONG formatId = 0;        // the string last looked up for a progress text
    const char* format = "%s"; // its text, valid while the language module stays loaded
};
