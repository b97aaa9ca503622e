// The main window's help: an instance of the help manager over the help library of the chosen
// language (a file beside the executable) and help table 1000 of the language module. When it
// cannot be set up the program runs without help, after saying so.
#pragma once

#include "platform/os2types.h"

#include <string>

// The help table of every language module, and the panels the main window names itself.
constexpr USHORT HelpTableId = 1000;
constexpr USHORT GeneralHelpPanel = 1000;
constexpr USHORT KeysHelpPanel = 1001;

class HelpInstance {
public:
    // Creates the instance over the library helpName + ".hlp" in programDirectory, its name
    // matched ignoring letter case (helpName is setting 34; null counts as empty), gives its
    // viewer its own texts from strings 180 to 192 of the language module, and associates it
    // with mainWindow. A library that cannot be opened shows string 108, one that is damaged
    // string 109, each with the file name (without the directory); a damaged help table of the
    // language module (modulePath, the module's file) shows string 110 with the module's file
    // name; a failed association then shows string 4, all with caption string 3. After any
    // failure available is 0; nothing is retried.
    HelpInstance(HWND mainWindow, const char* helpName, const std::string& modulePath);
    // Destroys the instance (closing its viewer) when one was created.
    ~HelpInstance();
    HelpInstance(const HelpInstance&) = delete;
    HelpInstance& operator=(const HelpInstance&) = delete;

    // Shows the panel of that resource id; nothing unless available.
    void showPanel(USHORT panel) const;

    HWND helpWindow = 0; // the help instance, 0 when none could be created
    BOOL available = 0;  // 1 while help can be shown; 0 after any failure of the set-up
};
