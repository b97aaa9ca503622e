// Runs the real main window on the Qt screen driver (offscreen) for tests that look at it
// while its modal loop runs.
#pragma once

#include "platform/pm/pmwin.h"

#include <filesystem>

// A fresh directory under the temporary directory, named after prefix.
std::filesystem::path makeScreenTestRoot(const char* prefix);

// Starts the Qt driver, keeps the profile in root (notices given as beeps, so no notice waits),
// runs the Application on folder and tears everything down again. `atFirstTick` runs from a
// timer 300 ms into the main window's modal loop, with the main window's handle (0 when there
// is none); it must end the loop, for instance by closing the window. False with a failure
// recorded when the driver cannot start.
bool runMainWindowOnScreen(const std::filesystem::path& root, const std::filesystem::path& folder,
                           void (*atFirstTick)(HWND mainWindow));
